#pragma once

#include "platform/values/Exception.h"

// The system's own exception classes: plain descendants of the base exception class.
class EParamError : public Exception {  // an invalid argument
public:
    using Exception::Exception;
};

class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

class EStockError : public Exception {
public:
    using Exception::Exception;
};
