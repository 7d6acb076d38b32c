#pragma once
#include "telas/Tela.h"
