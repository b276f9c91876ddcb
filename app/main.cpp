#include "Contexto.h"
#include "Inicio.h"
#include "JanelasAlunos.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Principal.h"
#include "RegistraNotas.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvanteca Kestrovian"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorvanteca Kestrovian"));

    // Qt's own texts (dialog buttons, print preview) in Portuguese.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    // The start-up steps that live outside the main window are wired into GanchosPrincipal(),
    // and each folder registers its windows (RegistroJanelas), before the main window is made.
    LigaModulosPrincipais();
    InstalaAvisosBanco();
    RegistraJanelasCore();
    RegistraJanelasAlunos();
    RegistraNotas();

    auto *splash = new TF_Inicio;
    F_Inicio = splash;
    splash->show();
    splash->posicao(0);
    TF_Principal *principal = CriaJanelaPrincipal(splash);
    splash->hide();
    delete splash;
    F_Inicio = nullptr;

    principal->show();
    int codigo = 0;
    if (principal->inicia())
        codigo = app.exec();
    else
        principal->close();
    delete principal;
    return codigo;
}
