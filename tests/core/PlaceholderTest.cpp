/*
 * Checks that the processor can be constructed and reports its name.
 */
#include <gtest/gtest.h>
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/TestFolders.h"
TEST (Processor, Builds)
{
    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor p;
    EXPECT_EQ (p.getName(), "Ombrixal Mivo");
}
