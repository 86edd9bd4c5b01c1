#include "ui/ControlTips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/ChainPicture.h"
#include "ui/ChainU.h"
#include "ui/DebugU.h"
#include "ui/ExactChainsU.h"
#include "ui/LengthPlot.h"
#include "ui/TableU.h"
#include "ui/toolkit/LogMemo.h"
#include "ui/toolkit/SpinEdit.h"

namespace {
void tip(QWidget* control, const char* text)
{
    control->setToolTip(QString::fromUtf8(text));
}

void explainMainWindow(TF_Chain* w)
{
    const char* m = "M: the number the chain must pass through (below N). Return runs Calc.";
    const char* n = "N: the number the chain ends in (up to the table size). Return runs Calc.";
    tip(w->Label2, m);
    tip(w->S_M, m);
    tip(w->Label3, n);
    tip(w->S_N, n);
    tip(w->Label4, "The length of the chain shown: its number of additions");
    tip(w->E_Len, "The length of the chain shown: its number of additions");
    tip(w->Label1, "A chain through M that ends in N, rebuilt from the tables");
    tip(w->E_Chain, "A chain through M that ends in N, each number the sum of two before it; select and copy it");
    tip(w->Label5, "Whether the chain shown is a shortest one, by an exhaustive search beside the window; "
                   "the count of shortest chains opens their list (a click, or Tab and Return)");
    // The status line's tool tip is its whole text.
    tip(w->B_Calc, "Rebuilds a chain through M that ends in N from the tables");
    tip(w->B_Table, "Opens the table window: build tables of a size, save them, open addition.dat");
    tip(w->B_Debug, "Opens the debug window with the trace of the computations");
    tip(w->B_Exit, "Ends the program; the tables are not saved");
    tip(w->B_ExactChains, "Opens the exact chains window: L(n), l*(n) and a shortest chain for any n up to "
                          "4294967295, chains through a set of numbers, and a plot of L(n)");
}

void explainTableWindow(TF_Table* w)
{
    tip(w->M_Table, "The listing of the tables: LL(m,n) - L(n), the step codes, and after a build the "
                    "differences High - Low of the bounds");
    tip(w->S_LL, "Table size: Calc builds the tables for n up to this number (4 to 240); Return runs Calc");
    tip(w->B_Exact, "Checks the tables against an exhaustive search for every pair up to the table size");
    if (auto* bar = w->Panel1->findChild<QProgressBar*>())
        tip(bar, "How far the exact check has come");
    tip(w->Label1, "What the last command did");
    tip(w->B_Calc, "Builds the tables afresh for n up to the size above and lists them");
    tip(w->B_Open, "Reads the tables from addition.dat in the current folder and lists them");
    tip(w->B_Save, "Writes the tables to addition.dat in the current folder");
    tip(w->B_Close, "Returns to the main window; the tables stay as they are (Escape does the same)");
    tip(w->B_Files, "Open… (Ctrl+O) or Save as… (Ctrl+Shift+S) a table file of your choice; Save Exact as CSV… "
                    "writes the pairs of the last Exact");
}

// What each box's letters trace, from the code that writes those lines. Upper case letters come
// from the bounds for a list of targets, L(t1,...,tk), lower case ones mostly from rebuilding chains.
struct LetterTip {
    char letter;
    const char* text;
};
constexpr LetterTip LetterTips[] = {
    {'A', "A: a list of two targets takes its bound from the tables. a: a chain for a list is built on usable bounds"},
    {'B', "B: the lower bound rises to the table bound of a target with the last one"},
    {'C', "C: the last target lies 1 or 2 above the one before it"},
    {'D', "D: the last target is a multiple of the one before it. d: length of the chain through three numbers"},
    {'E', "E: the last target is the sum of two targets"},
    {'F', "F: lower bound from the table bound of two targets, with a gap after them"},
    {'G', "G: lower bound from the table bound of two targets and the targets after them. "
          "g: each step of rebuilding a chain for a pair"},
    {'H', "H: lower bound from L of the first target when the second is more than twice it. "
          "h: a pair's chain goes through three numbers, bounds equal"},
    {'I', "I: a bound for a list of targets is asked for (entry line)"},
    {'J', "J: writes no lines"},
    {'K', "K: no upper case lines. k: a chain for a list was asked for with a bound of 0 or less"},
    {'L', "L: an even last target is formed by doubling its half"},
    {'M', "M, m: the last target is formed as (t - 2) + 2, for even and odd t"},
    {'N', "N, n: the last target is formed as (t - 1) + 1, for even and odd t"},
    {'O', "O: no upper case lines. o: the table build asks for a bound of three numbers for a pair"},
    {'Q', "Q: the last target is formed as x + (t - x). q: no rule settled the bounds; the lower one rises by one"},
    {'X', "X: writes no lines"},
    {'Z', "Z: writes no lines"},
};

void explainDebugWindow(TF_Debug* w)
{
    tip(w->M_Debug, "The trace: each line starts with the letter of the rule or step that wrote it. "
                    "L(4,9,34) is the length of a shortest chain that contains 4, 9 and 34, with its bounds; "
                    "? lines mark a pair's chain built through three numbers while its bounds are apart");
    tip(w->B_Clear, "Empties the log");
    for (QCheckBox* box : w->letterBoxes())
        for (const LetterTip& letter : LetterTips)
            if (box->text() == QLatin1Char(letter.letter))
                tip(box, letter.text);
    const char* lowest = "Lowest Chains: hides the trace lines whose last number inside L(...) is below this; "
                         "the other lines always show";
    tip(w->Label1, lowest);
    tip(w->S_Min, lowest);
    tip(w->B_Help, "Lists the short texts of the checked letters in the log");
    tip(w->B_Close, "Hides the window, keeping its lines and settings (Escape does the same)");
    tip(w->B_SaveLog, "Writes the whole log to a text file of your choice (Ctrl+S)");
}
void explainExactChainsWindow(TF_ExactChains* w)
{
    const char* n = "n: the number the chain ends in, 1 to 4294967295. Return runs Compute";
    const char* through = "Through (optional): numbers the chain must pass through, separated by commas, none "
                          "above n. For Count, the one number m of K(m, n)";
    tip(w->Label1, n);
    tip(w->E_N, n);
    tip(w->Label2, through);
    tip(w->E_Through, through);
    tip(w->B_Compute, "Searches for L(n), l*(n) and a shortest chain for n; with numbers in Through, for a "
                      "shortest chain through them that ends in n");
    tip(w->B_Count, "Counts the shortest chains through the one number m in Through that end in n: K(m, n)");
    tip(w->B_Stop, "Stops the running search; nothing it found so far is kept");
    tip(w->ProgressBar1, "How far the running search has come");
    tip(w->Label3, "What the window is doing, what it found, or what is wrong with what was typed");
    const char* length = "The length of the chain found: L(n), or with Through the shortest length through them";
    tip(w->Label4, length);
    tip(w->E_Length, length);
    const char* star = "l*(n): the length of a shortest star chain for n, where each step adds the element "
                       "just before it; left empty with Through";
    tip(w->Label5, star);
    tip(w->E_Star, star);
    const char* count = "K(m, n): how many chains of the shortest length pass through m and end in n (Count)";
    tip(w->Label6, count);
    tip(w->E_Count, count);
    const char* time = "How long the last search took";
    tip(w->Label7, time);
    tip(w->E_Time, time);
    const char* chain = "A shortest chain that was found, each number the sum of two before it; select and copy it";
    tip(w->Label8, chain);
    tip(w->E_Chain, chain);
    tip(w->P_Chain, "The chain found, drawn: each element joined to the two earlier elements it is the sum of, "
                    "the Through numbers in orange");
    const char* bound = "Plot draws L(n) for every n from 1 up to this bound (2 to 65536)";
    tip(w->Label9, bound);
    tip(w->S_Bound, bound);
    tip(w->B_Plot, "Computes L(n) for every n up to the bound and plots it against log2 n");
    tip(w->B_Save, "Saves the plot with its caption and legend and the chain picture as a PNG image (at one, two "
                   "or four times the pixels), an SVG drawing or a PDF document (Ctrl+S)");
    tip(w->P_Plot, "L(n) against n on a log2 scale, the first n of each length c(r) in orange; click a point, or "
                   "an orange mark for its c(r), to put its n into the n field");
}
} // namespace

void explainControls()
{
    explainMainWindow(F_Chain);
    explainTableWindow(F_Table);
    explainDebugWindow(F_Debug);
    explainExactChainsWindow(F_ExactChains);
}
