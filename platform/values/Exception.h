#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one exception family of the system: unexpected failures carry their message text,
// usually prefixed with the class and method name ("TfmdVendas.Salvo: ").
class Exception : public std::exception {
public:
    explicit Exception(QString message) : fMessage(std::move(message)), fUtf8(fMessage.toUtf8()) {}
    const QString &Message() const { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

// A text that is not the number it should be ("'x' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Division of money by zero.
class EZeroDivide : public Exception {
public:
    using Exception::Exception;
};

// An operation or a combination of arguments that is not supported.
class ENotImplemented : public Exception {
public:
    using Exception::Exception;
};
