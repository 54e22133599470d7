// What the tests precompile on top of the game's headers.
#define GTEST_HAS_PTHREAD 1 // As its CMake package will, which would otherwise be a redefinition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
