#include "Programa.h"

#include "Inicio.h"
#include "JanelasAlunos.h"
#include "JanelasCore.h"
#include "JanelasDocumentos.h"
#include "JanelasPlanejamento.h"
#include "JanelasFrequencia.h"
#include "Ligacoes.h"
#include "Principal.h"
#include "RegistraHorarios.h"
#include "RegistraNotas.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

std::unique_ptr<TF_Principal> IniciaPrograma(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Sorvanteca Kestrovian"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorvanteca Kestrovian"));

    // Qt's own texts (dialog buttons, print preview) in Portuguese.
    auto *traducaoQt = new QTranslator(&app);
    if (traducaoQt->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traducaoQt);

    // The start-up steps that live outside the main window are wired into GanchosPrincipal(),
    // and each folder registers its windows (RegistroJanelas), before the main window is made.
    LigaModulosPrincipais();
    InstalaAvisosBanco();
    RegistraJanelasCore();
    RegistraJanelasAlunos();
    RegistraNotas();
    RegistraJanelasFrequencia();
    RegistraJanelasHorarios();
    RegistraJanelasDocumentos();
    RegistraJanelasPlanejamento();

    auto *splash = new TF_Inicio;
    F_Inicio = splash;
    splash->show();
    splash->posicao(0);
    std::unique_ptr<TF_Principal> principal(CriaJanelaPrincipal(splash));
    splash->hide();
    delete splash;
    F_Inicio = nullptr;

    principal->show();
    if (principal->inicia())
        return principal;
    principal->close();
    return nullptr;
}
