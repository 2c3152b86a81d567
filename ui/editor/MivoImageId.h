// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace mivo
{

/** The numbers under which the main panel registers its pictures in the core's image manager. */
enum MivoImageId
{
    backgroundBottomImage = 0,        // bottom overlay, 1590 x 750
    backgroundAdvanceImage = 1,       // advance page background
    backgroundMainImage = 2,          // main page background
    advanceKnobStripImage = 3,        // 101 frames of 120 x 120
    horizontalSwitchOffImage = 4,
    horizontalSwitchOnImage = 5,
    dotSwitchOnImage = 6,
    dotSwitchOffImage = 7,
    verticalSwitchOffImage = 8,
    verticalSwitchOnImage = 9,
    adsrThumbImage = 10,
    mainKnobStripImage = 11,          // 101 frames of 120 x 120
    previousPresetIdleImage = 12,
    previousPresetPressedImage = 13,
    nextPresetIdleImage = 14,
    nextPresetPressedImage = 15,
    meterFillImage = 16,
    upperMeterBackgroundImage = 17,   // cut from the main page background
    lowerMeterBackgroundImage = 18,   // cut from the main page background
    cleanKeyIdleImage = 19,
    cleanKeyPressedImage = 20,
    bothCutKeyIdleImage = 21,
    bothCutKeyPressedImage = 22,
    leftCutKeyIdleImage = 23,
    leftCutKeyPressedImage = 24,
    rightCutKeyIdleImage = 25,
    rightCutKeyPressedImage = 26,
    blackKeyIdleImage = 27,
    blackKeyPressedImage = 28,
    numMivoImages = 29
};

} // namespace mivo
