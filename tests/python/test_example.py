"""The example in examples/ runs and writes its picture."""
import os
import subprocess
import sys
from pathlib import Path

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "plot_lengths.py"


def test_plot_lengths_writes_a_png(tmp_path):
    picture = tmp_path / "lengths.png"
    # A smaller N than the picture's keeps the sanitizer build quick.
    done = subprocess.run([sys.executable, str(EXAMPLE), str(picture), "512"], capture_output=True, text=True,
                          env=dict(os.environ, MPLCONFIGDIR=str(tmp_path)))
    assert done.returncode == 0, done.stderr
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    import matplotlib.image

    height, width = matplotlib.image.imread(str(picture)).shape[:2]
    assert (width, height) == (800, 500)
