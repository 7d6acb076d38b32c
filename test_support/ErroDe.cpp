/*
 * Turns a raised Exception into text a test can compare; exceptions of unrelated types pass
 * through to the caller.
 */
#include "test_support/ErroDe.h"

#include "platform/values/Exception.h"

QString ErroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(sem erro)");
}
