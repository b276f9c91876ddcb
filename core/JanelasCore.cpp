#include "JanelasCore.h"

#include "AcessoWeb.h"
#include "Backup.h"
#include "CadMensagens.h"
#include "ConfiguraSistema.h"
#include "Disciplina.h"
#include "Dm_Base.h"
#include "Empresa.h"
#include "EnviaEmail.h"
#include "Funcionarios.h"
#include "Grau.h"
#include "Principal.h"
#include "Professor.h"
#include "RegistroJanelas.h"
#include "Sobre.h"
#include "Turma.h"
#include "Usuario.h"

namespace {

// The registers work on the shared datasets of the main data module.
bool haModuloDados() { return Dm_Base != nullptr; }

// What the main window shows again once one of its windows is done.
void depoisNaPrincipal(QWidget *pai, void (TF_Principal::*recarrega)())
{
    if (auto *principal = qobject_cast<TF_Principal *>(pai))
        (principal->*recarrega)();
}

} // namespace

void RegistraJanelasCore()
{
    using namespace RegistroJanelas;
    const Opcoes doModulo{.antes = haModuloDados};

    // Registers of the school's tables
    registra<TF_Grau>(QStringLiteral("TF_Grau"), doModulo);
    registra<TF_Series>(QStringLiteral("TF_Series"), doModulo);
    registra<TF_Disciplina>(QStringLiteral("TF_Disciplina"), doModulo);
    registra<TF_Turma>(QStringLiteral("TF_Turma"), doModulo);
    registra<TF_Professor>(QStringLiteral("TF_Professor"), doModulo);
    registra<TF_Funcionarios>(QStringLiteral("TF_Funcionarios"), doModulo);
    registra<TF_Inventario>(QStringLiteral("TF_Inventario"), doModulo);
    registra<TF_Usuario>(QStringLiteral("TF_Usuario"), doModulo);
    registra<TF_RegAtestados>(QStringLiteral("TF_RegAtestados"));

    // Lists printed straight from the menu
    registra(QStringLiteral("TF_R4"), [](QWidget *pai) { return TF_R4::Visualiza(pai); });
    registra(QStringLiteral("TF_R3"), [](QWidget *pai) { return TF_R3::Visualiza(pai); });
    registra<TF_RelProfessores>(QStringLiteral("TF_RelProfessores"));

    // Messages, e-mail, web page, about and terms
    registra<TF_Mensagens>(QStringLiteral("TF_Mensagens"),
                           {.naoModal = true, .depois = [](QWidget *pai) {
                                // the notice board shows what the window holds
                                depoisNaPrincipal(pai, &TF_Principal::CarregaMensagens);
                            }});
    registra<TF_MostraMensagem>(QStringLiteral("TF_MostraMensagem"),
                                {.naoModal = true, .parametro = [](QWidget *janela, const QVariant &chave) {
                                     // the notice asked for: date, time and subject
                                     const QVariantList c = chave.toList();
                                     if (c.size() == 3)
                                         static_cast<TF_MostraMensagem *>(janela)->Localiza(
                                             c[0].toDate().toString(QStringLiteral("dd/MM/yyyy")), c[1].toString(),
                                             c[2].toString());
                                 }});
    registra<TF_EnviaEmail>(QStringLiteral("TF_EnviaEmail"));
    // where the embedded browser cannot run, the desktop's browser takes the place of the window
    registra<TF_AcessoWeb>(QStringLiteral("TF_AcessoWeb"), {.naoModal = true, .antes = [] {
                               if (TF_AcessoWeb::NavegadorEmbutido())
                                   return true;
                               TF_AcessoWeb::AbreNoNavegadorDoComputador(TJanela::conexaoPrograma());
                               return false;
                           }});
    registra<TF_Sobre>(QStringLiteral("TF_Sobre"), {.naoModal = true});
    registra<TF_Termos>(QStringLiteral("TF_Termos"));

    // Settings
    registra<TF_Empresa1>(QStringLiteral("TF_Empresa1"), {.depois = [](QWidget *pai) {
                              depoisNaPrincipal(pai, &TF_Principal::RecarregaEmpresa);
                          }});
    registra<TF_ConfiguraSistema>(QStringLiteral("TF_ConfiguraSistema"), {.depois = [](QWidget *pai) {
                                      depoisNaPrincipal(pai, &TF_Principal::RecarregaAno);
                                  }});
    registraAcao(QStringLiteral("CriaBackup"), [](QWidget *pai) { Backup::CriarBackup1Click(pai); });
}
