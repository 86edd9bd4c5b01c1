"""L(n), the length of a shortest addition chain for n, against log2 n for n <= 2**12.

    python3 examples/plot_lengths.py [lengths.png [N]]

Every n lies between the lines log2 n and 2 log2 n; the powers of two lie on the lower one.
"""
import sys

import matplotlib

matplotlib.use("Agg")   # a file, no window
import matplotlib.pyplot as plt
import numpy as np

import addition_chains as ac

output = sys.argv[1] if len(sys.argv) > 1 else "lengths.png"
N = int(sys.argv[2]) if len(sys.argv) > 2 else 2**12

n = np.arange(1, N + 1)
log2n = np.log2(n)
lengths = ac.lengths(N)[1:]   # index n holds L(n); index 0 is unused

figure, axes = plt.subplots(figsize=(8, 5), dpi=100)
axes.scatter(log2n, lengths, s=2, color="#3b528b", label="L(n)")
axes.plot(log2n, log2n, color="#5ec962", linewidth=1, label="log2 n")
axes.plot(log2n, 2 * log2n, color="#fde725", linewidth=1, label="2 log2 n")
axes.set_xlabel("log2 n")
axes.set_ylabel("length of a shortest addition chain")
axes.set_title(f"L(n) for n = 1..{N}")
axes.legend(loc="upper left")
figure.tight_layout()
figure.savefig(output)
print(output)
