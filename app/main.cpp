/*
 * Frees the main window right after the event loop ends, while the QApplication still exists.
 */
#include "Principal.h"
#include "Programa.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<TF_Principal> principal = IniciaPrograma(app);
    const int codigo = principal ? app.exec() : 0;
    principal.reset();
    return codigo;
}
