#pragma once

#include "foundation/forms/MensagemTime.h"

#include <QPixmap>

// The pose of the mascot Tuca, a toucan, for the timed message: about 150 by 256 pixels.
QPixmap TucaPixmap(TTipoTuca pose);
