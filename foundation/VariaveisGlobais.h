#pragma once

// The one program-wide value two screens pass each other (main thread only). Who is working and
// where lives in the program session (foundation/Sessao.h).

// Set by the customer register at every save; the order form clears it before opening the
// register and takes the saved customer when it is set afterwards.
extern bool gClienteSalvo;
