#include "calc/big/BigEmit.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calc/big/BigEmitWriters.h"

namespace {

constexpr std::array<std::string_view, 7> FormatNames{"chain", "ops", "json", "c", "rust", "go", "python"};

bool isIdentifier(std::string_view name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The emitted code's own names: the input, the result, the loop counters, the temporaries.
bool isOwnName(std::string_view name)
{
    if (name == "x" || name == "z" || name == "out" || name == "i" || name == "_")
        return true;
    return name.size() > 1 && name.front() == 't'
           && std::all_of(name.begin() + 1, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::span<const std::string_view> bigFormatNames() { return FormatNames; }

std::optional<BigFormat> bigFormatNamed(std::string_view name)
{
    const auto found = std::find(FormatNames.begin(), FormatNames.end(), name);
    if (found == FormatNames.end())
        return std::nullopt;
    return static_cast<BigFormat>(found - FormatNames.begin());
}

std::string_view bigFormatName(BigFormat format) { return FormatNames[static_cast<std::size_t>(format)]; }

std::string bigEmitRefusal(const BigEmitNames& names)
{
    const std::pair<const char*, const std::string*> all[] = {
        {"function", &names.function}, {"multiply routine", &names.mul}, {"square routine", &names.square}};
    for (const auto& [what, name] : all) {
        if (!isIdentifier(*name))
            return std::string("The ") + what + " name '" + *name
                   + "' is no identifier: letters, digits and '_', not starting with a digit.";
        if (isOwnName(*name))
            return std::string("The ") + what + " name '" + *name
                   + "' is taken by the code's own variables (x, z, out, i, t0, t1, ...).";
    }
    if (names.mul == names.square || names.function == names.mul || names.function == names.square)
        return "The function, the multiply routine and the square routine need three different names.";
    if (!names.type.empty() && !isIdentifier(names.type))
        return "The type name '" + names.type + "' is no identifier: letters, digits and '_', not starting with a digit.";
    if (!names.type.empty() && isOwnName(names.type))
        return "The type name '" + names.type + "' is taken by the code's own variables (x, z, out, i, t0, t1, ...).";
    return {};
}

std::string emitBigChain(const BigChain& chain, BigFormat format, const BigEmitNames& names)
{
    const EmitSubject subject{chain, bigChainElements(chain), bigChainCost(chain), planBigChain(chain), names};
    switch (format) {
    case BigFormat::Chain: return emitElements(subject);
    case BigFormat::Ops: return emitOps(subject);
    case BigFormat::Json: return emitJson(subject);
    case BigFormat::C: return emitC(subject);
    case BigFormat::Rust: return emitRust(subject);
    case BigFormat::Go: return emitGo(subject);
    case BigFormat::Python: return emitPython(subject);
    }
    return {};
}

std::string hexText(const mpz_class& n) { return "0x" + n.get_str(16); }
