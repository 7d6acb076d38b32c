#pragma once
#include "base/Valor.h"
