// Every allocation an operation makes is made to fail in turn: the operation must refuse, report, and
// leave the whole model as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "page_fixture.h"
#include "palette/colors.h"
#include "shell/alloc.h"
#include "support/case_names.h"
#include "support/harness.h"

namespace page_tests {
namespace {

using harness::PrintTo;

// Preparation is kept apart from the operation because it runs with memory available, while run is
// called under the allocation limit.
struct Failure_case {
    const char *name;
    std::function<void()> prepare; // brings the model where the operation needs memory
    std::function<bool()> run;     // true when the operation went through
    const char *reported_function; // nullptr: refuses silently
};

// Leaves the current page and the older one with different sizes. Undo and redo between pages of
// equal size take no memory, so without the resize those cases would have no allocation to fail.
void resized_older_page() {
    ASSERT_TRUE(Stroke(5));
    ASSERT_TRUE(Backup_with_new_dimensions(true, 2, W + 3, H - 1));
}

// The reported name is that of the function whose allocation failed, not of the one called:
// Merge_layer_down, Raise_layer and Set_transparent_color are refused through Backup_layers.
// Add_layer returns 0 on success, so its result is compared to give a bool.
const Failure_case failure_cases[] = {
    {"Backup_layers", [] { Make_layers(3); }, [] { return Backup_layers(0b101); }, "Backup_layers"},
    {"Backup_current_layer", [] {}, [] { return Backup_current_layer(); }, "Backup_layers"},
    {"Backup_with_new_dimensions", [] { Make_layers(2); },
     [] { return Backup_with_new_dimensions(true, 3, W + 2, H + 1); }, "Backup_with_new_dimensions"},
    {"Backup_and_resize_the_spare", [] {}, [] { return Backup_and_resize_the_spare(W - 2, H + 4); },
     "Backup_and_resize_the_spare"},
    {"Backup_the_spare", [] {}, [] { return Backup_the_spare(1); }, "Backup_the_spare"},
    {"Add_layer", [] { Make_layers(2); }, [] { return Add_layer(&Main_history, 1) == 0; }, "Add_layer"},
    {"Undo_step", resized_older_page, [] { return Undo_step(); }, "Undo_step"},
    {"Redo_step",
     [] {
         resized_older_page();
         ASSERT_TRUE(Undo_step());
     },
     [] { return Redo_step(); }, "Redo_step"},
    {"Kill_current_page", resized_older_page, [] { return Kill_current_page(); }, "Kill_current_page"},
    {"Exchange_pages", [] { ASSERT_TRUE(Backup_and_resize_the_spare(3, 2)); },
     [] { return Exchange_pages(); }, "Exchange_pages"},
    {"Merge_layer_down",
     [] {
         // Layer 0 has nothing below it to merge into, so layer 1 is made current.
         Make_layers(2);
         Current_layer = 1;
     },
     [] { return Merge_layer_down(); }, "Backup_layers"},
    {"Raise_layer", [] { Make_layers(2); }, [] { return Raise_layer(); }, "Backup_layers"},
    {"Set_transparent_color", [] { Back_color = 7; }, [] { return Set_transparent_color(); },
     "Backup_layers"},
};

struct Allocation_failures : Pages_test, testing::WithParamInterface<Failure_case> {};

TEST_P(Allocation_failures, EachRefusalLeavesTheModelWhole) {
    const Failure_case &c = GetParam();
    c.prepare();
    // A failed ASSERT inside prepare returns from that function alone, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    int refusals = 0;
    // Each round allows one more allocation: an operation that makes three refuses at 0, 1 and 2
    // and goes through at 3. A refusal leaves the model unchanged, so the next round starts from
    // the same state without a new prepare.
    for (long successes = 0;; ++successes) {
        SCOPED_TRACE(testing::Message() << successes << " allocations allowed");
        Model_snapshot before = Snapshot();
        bool done = false;
        std::string out = harness::Capture_stdout([&] {
            // The scope closes with the lambda, so the limit is lifted before the snapshots are
            // compared.
            Allocation_failure_scope scope(successes);
            done = c.run();
        });
        if (done) {
            EXPECT_EQ(out, "");
            break;
        }
        ++refusals;
        Expect_same(Snapshot(), before);
        if (c.reported_function) {
            // The match stops before the line number, which shifts whenever the reporting source
            // is edited.
            EXPECT_NE(out.find(std::string("Error number 0 occured in file pages, line ")), std::string::npos)
                << out;
            EXPECT_NE(out.find(std::string("function ") + c.reported_function + ".\n"), std::string::npos)
                << out;
        }
        // Without this bound an operation that keeps refusing would loop for ever.
        ASSERT_LT(successes, 40) << "never succeeded";
    }
    EXPECT_GT(refusals, 0); // the operation needed memory at all
}

INSTANTIATE_TEST_SUITE_P(Pages, Allocation_failures, testing::ValuesIn(failure_cases), harness::Case_name());

struct Init_failures : Pages_test {};

TEST_F(Init_failures, InitRefusesAtEveryAllocationAndLeavesNothingBehind) {
    for (long successes = 0;; ++successes) {
        SCOPED_TRACE(successes);
        bool done;
        {
            Allocation_failure_scope scope(successes);
            done = Init_pages(W, H);
        }
        if (done) break;
        // Free_pages has to cope with pages that Init_pages left half built. Both counters at zero
        // then show that no layer buffer was lost on the way.
        Free_pages();
        EXPECT_EQ(Layer_buffer_count, 0u);
        EXPECT_EQ(Layer_bytes_total, 0u);
        ASSERT_LT(successes, 20);
    }
    // One layer for the main picture and one for the spare.
    EXPECT_EQ(Layer_buffer_count, 2u);
}

TEST_F(Init_failures, AddLayerAtTheLimitRefusesSilently) {
    Make_layers(MAX_LAYERS);
    Model_snapshot before = Snapshot();
    // A full page is an ordinary refusal, answered with 1 and no report, whereas running out of
    // memory in Add_layer prints an error.
    std::string out = harness::Capture_stdout([] { EXPECT_EQ(Add_layer(&Main_history, 0), 1); });
    EXPECT_EQ(out, "");
    Expect_same(Snapshot(), before);
}

} // namespace
} // namespace page_tests
