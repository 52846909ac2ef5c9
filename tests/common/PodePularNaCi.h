#pragma once

#include <gtest/gtest.h>

namespace sicom::test {

// The test property that says why a test may skip on the CI machine as well.
inline constexpr const char* kPodePularNaCi = "PodePularNaCi";

// Called before a GTEST_SKIP that the CI machine may meet too (a privilege it may not grant):
// there every other skip fails the run, since what CI installs must not go untested in silence.
inline void PodePularNaCi(const char* motivo)
{
    ::testing::Test::RecordProperty(kPodePularNaCi, motivo);
}

} // namespace sicom::test
