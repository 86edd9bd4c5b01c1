#include "calc/big/BigEmitPlan.h"

#include <optional>
#include <set>

namespace {

// One op over chain elements, before slots are given.
struct Group {
    EmitOp::Kind kind;
    std::size_t left;
    std::size_t right;
    std::size_t count;
    std::size_t made; // the element the op leaves
};

constexpr std::size_t NoUse = static_cast<std::size_t>(-1);

} // namespace

EmitPlan planBigChain(const BigChain& chain)
{
    const std::size_t length = chain.length();
    // The last step that reads each element.
    std::vector<std::size_t> lastStep(length + 1, NoUse);
    for (std::size_t k = 0; k < length; ++k) {
        lastStep[chain.steps[k].left] = k;
        lastStep[chain.steps[k].right] = k;
    }

    // A doubling of the element just made, which nothing else reads, continues a run.
    std::vector<Group> groups;
    for (std::size_t k = 0; k < length; ++k) {
        const BigStep step = chain.steps[k];
        const bool doublesLast = step.isDoubling() && step.left == k && k > 0 && lastStep[k] == k;
        if (doublesLast && !groups.empty() && groups.back().kind != EmitOp::Add && groups.back().made == k) {
            groups.back().kind = EmitOp::Shift;
            ++groups.back().count;
            groups.back().made = k + 1;
            continue;
        }
        groups.push_back({step.isDoubling() ? EmitOp::Double : EmitOp::Add, step.left, step.right, 1, k + 1});
    }

    // The last op that reads each element left by an op.
    std::vector<std::size_t> lastOp(length + 1, NoUse);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        lastOp[groups[g].left] = g;
        lastOp[groups[g].right] = g;
    }

    EmitPlan plan;
    std::vector<std::optional<EmitSlot>> slotOf(length + 1);
    slotOf[0] = EmitSlot{EmitSlot::Input, 0};
    std::set<std::size_t> free; // temporaries no live value holds, lowest first
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        EmitOp op{group.kind, {}, *slotOf[group.left], *slotOf[group.right], group.count};
        for (const std::size_t operand : {group.left, group.right})
            if (lastOp[operand] == g && slotOf[operand]->kind == EmitSlot::Temporary)
                free.insert(slotOf[operand]->index);
        if (group.made == length) {
            op.target = {EmitSlot::Result, 0};
        } else if (!free.empty()) {
            op.target = {EmitSlot::Temporary, *free.begin()};
            free.erase(free.begin());
        } else {
            op.target = {EmitSlot::Temporary, plan.temporaries++};
            plan.assignments.push_back(0);
        }
        if (op.target.kind == EmitSlot::Temporary) {
            plan.assignments[op.target.index] += op.steps();
            if (lastOp[group.made] == NoUse) // a value nothing reads: its temporary is free at once
                free.insert(op.target.index);
        }
        slotOf[group.made] = op.target;
        plan.ops.push_back(op);
    }
    return plan;
}
