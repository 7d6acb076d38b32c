#pragma once
#include "regras/Regra.h"
