#pragma once

#include "platform/values/Exception.h"

// Refusals of the CF-e coupon records.
class ESat : public Exception {
public:
    using Exception::Exception;
};

// A product line whose rounding rule is neither rounding nor truncation.
class ESatIndRegra : public ESat {
public:
    using ESat::ESat;
};
