// The formats for programs: a function that computes x^n with the caller's multiply and square
// routines, one call per step, runs of squarings as loops.
#include <functional>

#include "calc/big/BigEmitWriters.h"

namespace {

// How one language writes a call and a loop of squarings in place.
struct Language {
    std::string indent;
    std::string loopIndent = "    "; // more before a line inside a loop
    std::function<std::string(const EmitSlot&)> read;                  // a value as an argument
    std::function<std::string(const EmitSlot&, const std::string&)> set; // "target = call" with its ending
    std::function<std::string(std::size_t)> loopOpen;                   // repeats the next line this many times
    std::string loopClose;                                              // the line that ends a loop, if any
};

std::string temporaryName(const EmitSlot& slot) { return "t" + std::to_string(slot.index); }

std::string body(const EmitSubject& subject, const Language& language)
{
    const BigEmitNames& names = subject.names;
    std::string text;
    for (const EmitOp& op : subject.plan.ops) {
        const std::string first = op.kind == EmitOp::Add
                                      ? names.mul + "(" + language.read(op.left) + ", " + language.read(op.right) + ")"
                                      : names.square + "(" + language.read(op.left) + ")";
        text += language.indent + language.set(op.target, first) + "\n";
        if (op.kind != EmitOp::Shift)
            continue;
        const std::string again = names.square + "(" + language.read(op.target) + ")";
        text += language.indent + language.loopOpen(op.count - 1) + "\n";
        text += language.indent + language.loopIndent + language.set(op.target, again) + "\n";
        if (!language.loopClose.empty())
            text += language.indent + language.loopClose + "\n";
    }
    return text;
}

std::string summary(const EmitSubject& subject, const std::string& squareWord, const std::string& mulWord)
{
    return "by an addition chain of " + std::to_string(subject.chain.length()) + " steps: "
           + std::to_string(subject.cost.doublings) + " " + squareWord + " and " + std::to_string(subject.cost.additions)
           + " " + mulWord + " (" + subject.chain.method + ")";
}

// The temporaries a function declares, "t0, t1, t2".
std::string temporaryList(const EmitSubject& subject)
{
    std::string list;
    for (std::size_t t = 0; t < subject.plan.temporaries; ++t)
        list += (t > 0 ? ", t" : "t") + std::to_string(t);
    return list;
}

std::string typeOr(const EmitSubject& subject, const char* usual)
{
    return subject.names.type.empty() ? usual : subject.names.type;
}

} // namespace

std::string emitC(const EmitSubject& subject)
{
    const BigEmitNames& names = subject.names;
    const std::string type = typeOr(subject, "fe");
    std::string text = "/* " + names.function + ": *out = x^n for\n * n = " + hexText(subject.n()) + "\n * "
                       + summary(subject, "squarings", "multiplications") + ".\n * " + names.square + "(out, a) and "
                       + names.mul + "(out, a, b) are the caller's; out may be the same as a or b. */\n";
    text += "void " + names.function + "(" + type + " *out, const " + type + " *x)\n{\n";
    if (subject.plan.ops.empty())
        return text + "    *out = *x;\n}\n";
    if (subject.plan.temporaries > 0)
        text += "    " + type + " " + temporaryList(subject) + ";\n";
    Language c;
    c.indent = "    ";
    c.read = [](const EmitSlot& slot) -> std::string {
        return slot.kind == EmitSlot::Input ? "x" : slot.kind == EmitSlot::Result ? "out" : "&" + temporaryName(slot);
    };
    // C's routines write through their first argument: "mul(&t0, x, x);".
    c.set = [&c](const EmitSlot& target, const std::string& call) {
        const std::size_t open = call.find('(');
        return call.substr(0, open + 1) + c.read(target) + ", " + call.substr(open + 1) + ";";
    };
    c.loopOpen = [](std::size_t times) { return "for (int i = 0; i < " + std::to_string(times) + "; i++)"; };
    return text + body(subject, c) + "}\n";
}

std::string emitRust(const EmitSubject& subject)
{
    const BigEmitNames& names = subject.names;
    const std::string type = typeOr(subject, "Fe");
    std::string text = "/// Returns x^n for n = " + hexText(subject.n()) + ",\n/// "
                       + summary(subject, "squarings", "multiplications") + ".\n/// `" + names.square + "(a)` and `"
                       + names.mul + "(a, b)` are the caller's.\n";
    text += "pub fn " + names.function + "(x: &" + type + ") -> " + type + " {\n";
    if (subject.plan.ops.empty())
        return text + "    x.clone()\n}\n";
    // The first write of a variable declares it, mutable when it is written again.
    std::vector<char> declared(subject.plan.temporaries, 0);
    char resultDeclared = 0;
    const bool resultMutable = subject.plan.ops.back().kind == EmitOp::Shift;
    Language rust;
    rust.indent = "    ";
    rust.read = [](const EmitSlot& slot) -> std::string {
        return slot.kind == EmitSlot::Input ? "x" : slot.kind == EmitSlot::Result ? "&z" : "&" + temporaryName(slot);
    };
    rust.set = [&](const EmitSlot& target, const std::string& call) {
        const bool result = target.kind == EmitSlot::Result;
        char& seen = result ? resultDeclared : declared[target.index];
        const std::string name = result ? "z" : temporaryName(target);
        const bool isMutable = result ? resultMutable : subject.plan.assignments[target.index] > 1;
        const std::string lead = seen ? "" : isMutable ? "let mut " : "let ";
        seen = 1;
        return lead + name + " = " + call + ";";
    };
    rust.loopOpen = [](std::size_t times) { return "for _ in 0.." + std::to_string(times) + " {"; };
    rust.loopClose = "}";
    return text + body(subject, rust) + "    z\n}\n";
}

std::string emitGo(const EmitSubject& subject)
{
    const BigEmitNames& names = subject.names;
    const std::string type = typeOr(subject, "Fe");
    std::string text = "// " + names.function + " returns x^n for n = " + hexText(subject.n()) + ",\n// "
                       + summary(subject, "squarings", "multiplications") + ".\n// " + names.square + "(a) and "
                       + names.mul + "(a, b) are the caller's.\n";
    text += "func " + names.function + "(x " + type + ") " + type + " {\n";
    if (subject.plan.ops.empty())
        return text + "\treturn x\n}\n";
    const std::string temporaries = temporaryList(subject);
    text += "\tvar " + temporaries + (temporaries.empty() ? "z " : ", z ") + type + "\n";
    Language go;
    go.indent = "\t";
    go.loopIndent = "\t";
    go.read = [](const EmitSlot& slot) -> std::string {
        return slot.kind == EmitSlot::Input ? "x" : slot.kind == EmitSlot::Result ? "z" : temporaryName(slot);
    };
    go.set = [&go](const EmitSlot& target, const std::string& call) { return go.read(target) + " = " + call; };
    go.loopOpen = [](std::size_t times) { return "for i := 0; i < " + std::to_string(times) + "; i++ {"; };
    go.loopClose = "}";
    std::string code = body(subject, go);
    // Go refuses a variable that is never read; a chain may hold an element nothing uses.
    std::vector<bool> read(subject.plan.temporaries, false);
    for (const EmitOp& op : subject.plan.ops) {
        if (op.left.kind == EmitSlot::Temporary)
            read[op.left.index] = true;
        if (op.kind == EmitOp::Add && op.right.kind == EmitSlot::Temporary)
            read[op.right.index] = true;
    }
    for (std::size_t t = 0; t < read.size(); ++t)
        if (!read[t])
            code += "\t_ = t" + std::to_string(t) + "\n";
    return text + code + "\treturn z\n}\n";
}

std::string emitPython(const EmitSubject& subject)
{
    const BigEmitNames& names = subject.names;
    std::string text = "def " + names.function + "(x, " + names.mul + ", " + names.square + "):\n";
    text += "    \"\"\"Return x**n for n = " + hexText(subject.n()) + ",\n    "
            + summary(subject, "calls of " + names.square, "of " + names.mul) + ".\"\"\"\n";
    if (subject.plan.ops.empty())
        return text + "    return x\n";
    Language python;
    python.indent = "    ";
    python.read = [](const EmitSlot& slot) -> std::string {
        return slot.kind == EmitSlot::Input ? "x" : slot.kind == EmitSlot::Result ? "z" : temporaryName(slot);
    };
    python.set = [&python](const EmitSlot& target, const std::string& call) { return python.read(target) + " = " + call; };
    python.loopOpen = [](std::size_t times) { return "for _ in range(" + std::to_string(times) + "):"; };
    return text + body(subject, python) + "    return z\n";
}
