#include "telas/Tela.h"

#include "Ajuda.h"
#include "moc_Tela.cpp"
