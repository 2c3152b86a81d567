// VST2 interface through FST, the free re-implementation of the VST2 headers.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "aeffectx.h"
