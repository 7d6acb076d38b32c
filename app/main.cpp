/*
 * Registers both sets of screens, then gives control and the exit code to ExecutarPrograma.
 */
#include "sale_screens/TelasVendas.h"
#include "shell/forms/Programa.h"
#include "shell/forms/TelasShell.h"

int main(int argc, char *argv[])
{
    RegistrarTelasVendas();
    RegistrarTelasShell();
    return ExecutarPrograma(argc, argv);
}
