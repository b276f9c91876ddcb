#include "Ligacoes.h"

#include "AcessoWeb.h"
#include "Atualizacao.h"
#include "Backup.h"
#include "CadMensagens.h"
#include "Conexao.h"
#include "ConfiguraSistema.h"
#include "Contexto.h"
#include "Disciplina.h"
#include "Dm_Base.h"
#include "Dm_Historico.h"
#include "Dm_Notas.h"
#include "Dm_Transf.h"
#include "Empresa.h"
#include "Funcionarios.h"
#include "EnviaEmail.h"
#include "EscolhaEscola.h"
#include "Grau.h"
#include "ModuloDados.h"
#include "Ganchos.h"
#include "ParametrosAno.h"
#include "Principal.h"
#include "Professor.h"
#include "RegistroJanelas.h"
#include "Sobre.h"
#include "Turma.h"
#include "AtualizaEsquema.h"
#include "Usuario.h"


void LigaModulosPrincipais()
{
    TGanchosPrincipal &g = GanchosPrincipal();
    const QString conexao = TF_Principal::nomeConexao();

    // The data modules over the main connection, opened and closed by the start-up and shut-down.
    if (!g.criaDmBase)
        g.criaDmBase = [conexao] { Dm_Base = new TDm_Base(conexao); };
    if (!g.criaDmHistorico)
        g.criaDmHistorico = [conexao] { Dm_Historico = new TDm_Historico(conexao); };
    if (!g.criaDmNotas)
        g.criaDmNotas = [conexao] { Dm_Notas = new TDm_Notas(conexao); };
    if (!g.criaDmTransf)
        g.criaDmTransf = [conexao] { Dm_Transf = new TDm_Transf(conexao); };
    auto modulos = [] {
        QList<ModuloDados *> m;
        for (ModuloDados *d : {static_cast<ModuloDados *>(Dm_Base), static_cast<ModuloDados *>(Dm_Historico),
                               static_cast<ModuloDados *>(Dm_Notas), static_cast<ModuloDados *>(Dm_Transf)})
            if (d)
                m << d;
        return m;
    };
    if (!g.abreTabelas)
        g.abreTabelas = [modulos] {
            QString mensagem;
            return AbreTabelasModulos(modulos(), &mensagem) ? QString() : mensagem;
        };
    if (!g.fechaTabelas)
        g.fechaTabelas = [modulos] { FechaTabelasModulos(modulos()); };

    // Registers of the core
    RegistroJanelas::registra(QStringLiteral("TF_Grau"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Grau(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_Series"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Series(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_Disciplina"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Disciplina(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_R4"), [](QWidget *pai) { return TF_R4::Visualiza(pai); });
    RegistroJanelas::registra(QStringLiteral("TF_Turma"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Turma(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_Professor"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Professor(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_RelProfessores"), [conexao](QWidget *pai) -> QWidget * {
        return new TF_RelProfessores(conexao, pai);
    });
    RegistroJanelas::registra(QStringLiteral("TF_Funcionarios"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Funcionarios(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_Inventario"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Inventario(pai) : nullptr;
    });
    RegistroJanelas::registra(QStringLiteral("TF_RegAtestados"), [conexao](QWidget *pai) -> QWidget * {
        return new TF_RegAtestados(conexao, pai);
    });
    RegistroJanelas::registra(QStringLiteral("TF_R3"), [](QWidget *pai) { return TF_R3::Visualiza(pai); });
    RegistroJanelas::registra(QStringLiteral("TF_Usuario"), [](QWidget *pai) -> QWidget * {
        return Dm_Base ? new TF_Usuario(pai) : nullptr;
    });

    g.verificaAtualizacao = [](QWidget *pai) {
        return Atualizacao::VerificaAtualizacao(pai) == Atualizacao::Resultado::Instalada;
    };
    g.escolheEscola = [](QWidget *pai) {
        if (!EscolheEscola(pai))
            Contexto().EncerraEscola = true;
    };
    g.atualizaEsquema = [](QWidget *pai) {
        // The migration runs on the database this run will use (after the profile choice).
        TForm171 janela(pai, Contexto().parametrosConexao());
        janela.exec();
        return janela.encerraPrograma();
    };
    g.carregaParametrosAno = [conexao](bool comDatas) { CarregaParametrosAno(conexao, comDatas); };
    g.mudaAno = [conexao](int novoAno) {
        // The main window has moved AnoBase already: write it and load the year's settings.
        MudaAnoBase(conexao, novoAno, 0);
    };
    g.backupAutomatico = [](QWidget *pai) { Backup::BackupNaSaida(pai); };
    // Windows the menus open.
    RegistroJanelas::registra(QStringLiteral("TF_Mensagens"), [conexao](QWidget *pai) -> QWidget * {
        return new TF_Mensagens(conexao, pai);
    });
    RegistroJanelas::registra(QStringLiteral("TF_MostraMensagem"),
                              [conexao](QWidget *pai, const QVariant &chave) -> QWidget * {
                                  auto *janela = new TF_MostraMensagem(conexao, pai);
                                  const QVariantList c = chave.toList();
                                  if (c.size() == 3)
                                      janela->Localiza(c[0].toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                       c[1].toString(), c[2].toString());
                                  return janela;
                              });
    RegistroJanelas::registra(QStringLiteral("TF_EnviaEmail"), [conexao](QWidget *pai) -> QWidget * {
        return new TF_EnviaEmail(conexao, pai);
    });
    RegistroJanelas::registra(QStringLiteral("TF_AcessoWeb"), [conexao](QWidget *pai) -> QWidget * {
        return new TF_AcessoWeb(conexao, pai);
    });
    RegistroJanelas::registra(QStringLiteral("TF_Sobre"), [](QWidget *pai) -> QWidget * { return new TF_Sobre(pai); });
    RegistroJanelas::registra(QStringLiteral("TF_Termos"), [](QWidget *pai) -> QWidget * { return new TF_Termos(pai); });

    RegistroJanelas::registra(QStringLiteral("TF_Empresa1"),
                              [conexao](QWidget *pai) -> QWidget * { return new TF_Empresa1(pai, conexao); });
    RegistroJanelas::registra(QStringLiteral("TF_ConfiguraSistema"),
                              [conexao](QWidget *pai) -> QWidget * { return new TF_ConfiguraSistema(pai, conexao); });
    RegistroJanelas::registraAcao(QStringLiteral("CriaBackup"), [](QWidget *pai) { Backup::CriarBackup1Click(pai); });
}
