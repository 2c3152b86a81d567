// VST2 interface through FST, the free re-implementation of the VST2 headers.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// FST declares the speaker arrangement with an open array of speakers, while JUCE's
// VST2 code sizes the struct as if it held eight entries (the layout of the original
// interface). Give JUCE a struct with the same leading fields and eight entries, so
// that what it allocates is large enough for what it writes.
#pragma once

#define VstSpeakerArrangement FstOpenVstSpeakerArrangement
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
