#include "shell/forms/Programa.h"
#include "shell/forms/TelasShell.h"

int main(int argc, char *argv[])
{
    RegistrarTelasShell();
    return ExecutarPrograma(argc, argv);
}
