#include "TelasVendaFixture.h"
