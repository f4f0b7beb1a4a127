// Every test of this program shares one device: at the end its windows go and its threads
// are joined, so that nothing runs while the program exits.
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowManager.h"

#include <gtest/gtest.h>

namespace {

class DeviceEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        hh::DestroyAllWindows();
        EXPECT_TRUE(hh::JoinAllThreads(10000));
        EXPECT_EQ(hh::WindowCount(), 0u);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

} // namespace
