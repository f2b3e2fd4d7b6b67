#pragma once
// The processor time this process has used since it started, user and system, every thread
// together, in seconds (0 when the system cannot say).

double ProcessCpuSeconds();
