// The plan of emitted code computes the chain's number with one call per step, and keeps no
// more temporaries than the values alive at once.
#include <gtest/gtest.h>

#include <map>

#include "calc/big/BigEmitPlan.h"
#include "ChainSamples.h"

namespace {

// Runs the plan on numbers: the input is 1, a doubling doubles, an addition adds.
struct PlanRun {
    mpz_class result;
    std::size_t doublings = 0;
    std::size_t additions = 0;
    std::size_t highestTemporary = 0; // one more than the largest index used
};

PlanRun runPlan(const EmitPlan& plan)
{
    PlanRun run;
    std::map<std::size_t, mpz_class> temporaries;
    mpz_class result;
    bool resultSet = false;
    const auto read = [&](const EmitSlot& slot) -> mpz_class {
        switch (slot.kind) {
        case EmitSlot::Input: return 1;
        case EmitSlot::Temporary: {
            const auto found = temporaries.find(slot.index);
            EXPECT_NE(found, temporaries.end()) << "t" << slot.index << " is read before it is written";
            return found == temporaries.end() ? mpz_class(0) : found->second;
        }
        case EmitSlot::Result:
            EXPECT_TRUE(resultSet) << "the result is read before it is written";
            return result;
        }
        return 0;
    };
    const auto write = [&](const EmitSlot& slot, const mpz_class& value) {
        EXPECT_NE(slot.kind, EmitSlot::Input) << "the input is written";
        if (slot.kind == EmitSlot::Temporary) {
            temporaries[slot.index] = value;
            run.highestTemporary = std::max(run.highestTemporary, slot.index + 1);
        } else {
            result = value;
            resultSet = true;
        }
    };
    for (const EmitOp& op : plan.ops) {
        if (op.kind == EmitOp::Add) {
            write(op.target, read(op.left) + read(op.right));
            ++run.additions;
            continue;
        }
        EXPECT_TRUE(op.kind == EmitOp::Double ? op.count == 1 : op.count >= 2);
        write(op.target, 2 * read(op.left));
        for (std::size_t i = 1; i < op.count; ++i)
            write(op.target, 2 * read(op.target));
        run.doublings += op.count;
    }
    run.result = plan.ops.empty() ? mpz_class(1) : result;
    return run;
}

// The most values the chain must hold at once besides the input and the result: after each
// step, those made so far that a later step reads, and the one just made if nothing reads it.
// The last run of doublings (each doubling the one before, which nothing else reads) is made
// in the result itself.
std::size_t mostAlive(const BigChain& chain)
{
    const std::size_t length = chain.length();
    std::vector<std::size_t> lastRead(length + 1, 0);
    for (std::size_t k = 0; k < length; ++k) {
        lastRead[chain.steps[k].left] = k + 1;
        lastRead[chain.steps[k].right] = k + 1;
    }
    const auto doublesLast = [&](std::size_t e) { // the step that makes e doubles e - 1
        return chain.steps[e - 1].left == e - 1 && chain.steps[e - 1].right == e - 1;
    };
    std::size_t inResult = length; // the first element the result holds
    while (inResult >= 2 && doublesLast(inResult) && doublesLast(inResult - 1) && lastRead[inResult - 1] == inResult)
        --inResult;
    std::size_t most = 0;
    for (std::size_t k = 1; k < length; ++k) { // after the step that makes element k
        std::size_t alive = 0;
        for (std::size_t e = 1; e <= k && e < inResult; ++e)
            alive += lastRead[e] > k || (e == k && lastRead[e] == 0);
        most = std::max(most, alive);
    }
    return most;
}

TEST(BigEmitPlan, ComputesTheChainsNumberWithOneCallPerStep)
{
    std::mt19937_64 random(2026);
    std::vector<BigChain> chains{chainFor27(), BigChain{}};
    for (const std::size_t length : {1, 2, 5, 40, 300, 1000})
        for (int repeat = 0; repeat < 5; ++repeat)
            chains.push_back(randomStarChain(random, length));
    for (const BigChain& chain : chains) {
        SCOPED_TRACE(chain.length());
        const EmitPlan plan = planBigChain(chain);
        const PlanRun run = runPlan(plan);
        const BigChainCost cost = bigChainCost(chain);
        EXPECT_EQ(run.result, bigChainElements(chain).back());
        EXPECT_EQ(run.doublings, cost.doublings);
        EXPECT_EQ(run.additions, cost.additions);
        EXPECT_EQ(run.highestTemporary, plan.temporaries);
        EXPECT_EQ(plan.temporaries, mostAlive(chain)) << "temporaries are not taken over as soon as they are free";
        ASSERT_EQ(plan.assignments.size(), plan.temporaries);
    }
}

} // namespace
