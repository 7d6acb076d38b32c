#pragma once

#include <QString>
#include <exception>

// What the operator is told of a failure, the one way every layer turns an error into the text of
// a result or a message box. A database error gives its text with the server's code, and for a
// lock another station holds, a unit of work the server undid or a lost connection, a sentence
// that says what to do; any other error gives its own text.
QString MotivoDaFalha(const std::exception &e);
