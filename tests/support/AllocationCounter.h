// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace test
{

/** Counts operator new and delete calls on this thread for as long as it lives. */
class AllocationGuard
{
public:
    AllocationGuard();
    ~AllocationGuard();

    long count() const;

private:
    long start;
};

} // namespace test
