// VST2 interface through FST, the free re-implementation of the VST2 headers.
// SPDX-License-Identifier: GPL-3.0-or-later
//
// FST declares two structs smaller than the layout hosts and plug-ins actually exchange:
// - the speaker arrangement has an open array of speakers, while JUCE's VST2 code sizes the
//   struct as if it held eight entries;
// - the pin properties end at the short label, while JUCE's VST2 client writes the short
//   label with its terminating zero (one byte more than the field) into reserved space that
//   follows it.
// Give JUCE structs with the same leading fields and that room, so that what it allocates
// is large enough for what it writes.
#pragma once

#define VstSpeakerArrangement FstOpenVstSpeakerArrangement
#define VstPinProperties FstShortVstPinProperties
#include <pluginterfaces/fst/aeffectx.h>
#undef VstPinProperties
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char reserved[48];
};
