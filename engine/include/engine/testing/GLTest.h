// A GoogleTest fixture for tests that draw: the process's headless GL context and renderer (see
// GLTestContext), a drained autorelease pool after each test, and the reference-picture check over
// tests/fixtures/pictures/<name>.png (failures written to <build>/test-output/<name>.png).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/Image.h"
#include "engine/testing/GLTestContext.h"

namespace engine {

class GLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gl_ = GLTestContext::get();
        ASSERT_NE(gl_, nullptr) << "no headless GL context";
        renderer_ = gl_->getRenderer();
    }
    void TearDown() override { AutoreleasePool::current().drain(); }

#if defined(BBQ_TEST_FIXTURES_DIR) && defined(BBQ_BINARY_DIR)
    static ::testing::AssertionResult matchesReference(const Image& actual, const std::string& name, int tolerance)
    {
        std::string message;
        if (matchesReferencePicture(actual, std::string(BBQ_TEST_FIXTURES_DIR) + "/pictures/" + name + ".png",
                                    tolerance, std::string(BBQ_BINARY_DIR) + "/test-output/" + name + ".png",
                                    message)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << message;
    }
#endif

    GLTestContext* gl_ = nullptr;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
