#pragma once
// The main of a window test program:
//   #include "toolkit/TestMain.h"
//   int main(int argc, char** argv) { return VornTestMain(argc, argv); }
#include <gtest/gtest.h>

#include "toolkit/Testing.h"

namespace vorn_testing {
class SeamListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Testing::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Testing::Verify(); }
};
}  // namespace vorn_testing

inline int VornTestMain(int argc, char** argv)
{
    static int appArgc = 1;
    static char appName[] = "vorn-test";
    static char* appArgv[] = {appName, nullptr};
    ::testing::InitGoogleTest(&argc, argv);
    Testing::StartApplication(appArgc, appArgv);
    Testing::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new vorn_testing::SeamListener);
    int rc = RUN_ALL_TESTS();
    Testing::StopApplication();
    return rc;
}
