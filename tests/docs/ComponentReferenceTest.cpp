#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/ComponentRegistry.h"

namespace {

// The reference in docs/ is generated from the field declarations; this
// keeps it from going stale.
TEST(ComponentReference, DocsMatchTheFieldDeclarations) {
    std::ifstream file(PD_SOURCE_DIR "/docs/components.md", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), engine::ComponentRegistry::Instance().GenerateReference())
        << "docs/components.md is out of date: run scripts/gen-docs.sh";
}

}  // namespace
