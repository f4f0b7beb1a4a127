// The programs these tests start run on device threads: they are joined before the test
// program exits.
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowManager.h"

#include <gtest/gtest.h>

namespace {

class ShellEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        hh::DestroyAllWindows();
        EXPECT_TRUE(hh::JoinAllThreads(10000));
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace
