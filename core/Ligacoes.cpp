#include "Ligacoes.h"

#include "Atualizacao.h"
#include "Backup.h"
#include "ConfiguraSistema.h"
#include "Conexao.h"
#include "Contexto.h"
#include "Empresa.h"
#include "EscolhaEscola.h"
#include "Ganchos.h"
#include "ParametrosAno.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "Unit171.h"


void LigaModulosPrincipais()
{
    TGanchosPrincipal &g = GanchosPrincipal();
    const QString conexao = TF_Principal::nomeConexao();

    g.verificaAtualizacao = [](QWidget *pai) {
        return Atualizacao::VerificaAtualizacao(pai) == Atualizacao::Resultado::Instalada;
    };
    g.escolheEscola = [](QWidget *pai) {
        if (!EscolheEscola(pai))
            Contexto().EncerraEscola = true;
    };
    g.atualizaEsquema = [](QWidget *pai) {
        // The migration runs on the database this run will use (after the profile choice).
        const TContextoTrabalho &ctx = Contexto();
        ParametrosConexao p;
        p.servidor = ctx.BDServidor;
        p.porta = ctx.BDPorta.toInt();
        p.banco = ctx.BDDatabase;
        p.usuario = ctx.BDUsuario;
        p.senha = ctx.BDSenha;
        TForm171 janela(pai, p);
        janela.exec();
        return janela.encerraPrograma();
    };
    g.carregaParametrosAno = [conexao](bool comDatas) { CarregaParametrosAno(conexao, comDatas); };
    g.mudaAno = [conexao](int novoAno) {
        // The main window has moved AnoBase already: write it and load the year's settings.
        MudaAnoBase(conexao, novoAno, 0);
    };
    g.backupAutomatico = [](QWidget *pai) { Backup::BackupNaSaida(pai); };
    RegistroJanelas::registra(QStringLiteral("TF_Empresa1"),
                              [conexao](QWidget *pai) -> QWidget * { return new TF_Empresa1(pai, conexao); });
    RegistroJanelas::registra(QStringLiteral("TF_ConfiguraSistema"),
                              [conexao](QWidget *pai) -> QWidget * { return new TF_ConfiguraSistema(pai, conexao); });
    RegistroJanelas::registraAcao(QStringLiteral("CriaBackup"), [](QWidget *pai) { Backup::CriarBackup1Click(pai); });
}
