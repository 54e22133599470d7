// Runs a content check. To add one, write a function that reports faults and a test that hands it to Verify.
#pragma once

#include "app/content_check/rules.h"
#include "app/content_check/world.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace Qel::ContentCheck {

/// A slip that an author could make, and a piece of the fault that it must cause.
struct Mistake {
    std::string File;
    std::string Path;
    Json Value;
    std::string Fault;
};

/// The content must pass the check, and must fail it with each of the mistakes made in turn.
void Verify(void (*check)(World&), std::initializer_list<Mistake> mistakes);

} // namespace Qel::ContentCheck
