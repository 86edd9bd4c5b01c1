// The formats for reading and for scripts: the elements, a listing of operations, JSON.
#include <cstdio>

#include "calc/big/BigEmitWriters.h"

namespace {

std::string slotName(const EmitSlot& slot)
{
    switch (slot.kind) {
    case EmitSlot::Input: return "x";
    case EmitSlot::Temporary: return "t" + std::to_string(slot.index);
    case EmitSlot::Result: return "z";
    }
    return {};
}

std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

std::string emitElements(const EmitSubject& subject)
{
    std::string text;
    for (const mpz_class& element : subject.elements)
        text += element.get_str() + "\n";
    return text;
}

std::string emitOps(const EmitSubject& subject)
{
    std::string text = "# n = " + hexText(subject.n()) + "\n# " + std::to_string(subject.chain.length()) + " steps: "
                       + std::to_string(subject.cost.doublings) + " doublings, " + std::to_string(subject.cost.additions)
                       + " additions; " + std::to_string(subject.plan.temporaries) + " temporaries; method: "
                       + subject.chain.method + "\n";
    for (const EmitOp& op : subject.plan.ops) {
        text += slotName(op.target) + " = ";
        switch (op.kind) {
        case EmitOp::Double: text += "double " + slotName(op.left); break;
        case EmitOp::Add: text += "add " + slotName(op.left) + " " + slotName(op.right); break;
        case EmitOp::Shift: text += "shift " + slotName(op.left) + " by " + std::to_string(op.count); break;
        }
        text += "\n";
    }
    text += "return " + std::string(subject.plan.ops.empty() ? "x" : "z") + "\n";
    return text;
}

std::string emitJson(const EmitSubject& subject)
{
    std::string text = "{\"n\": \"" + subject.n().get_str() + "\", \"length\": " + std::to_string(subject.chain.length())
                       + ", \"doublings\": " + std::to_string(subject.cost.doublings)
                       + ", \"additions\": " + std::to_string(subject.cost.additions) + ", \"chain\": [";
    for (std::size_t i = 0; i < subject.elements.size(); ++i)
        text += (i > 0 ? ", \"" : "\"") + subject.elements[i].get_str() + "\"";
    return text + "], \"method\": " + jsonString(subject.chain.method) + "}\n";
}
