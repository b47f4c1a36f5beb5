/*
 * Forwards every call unchanged to CTimePlatform, which holds the start time and the clock source.
 */
#include "core/platform/CTime.h"

#include "core/platform/CTimePlatform.h"

void CTime::Init() { CTimePlatform::Init(); }

uint64_t CTime::GetMs() { return CTimePlatform::GetMs(); }

double CTime::GetSecs() { return CTimePlatform::GetSecs(); }

int64_t CTime::GetSecsSince1970() { return CTimePlatform::GetSecsSince1970(); }
