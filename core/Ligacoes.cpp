#include "Ligacoes.h"

#include "Atualizacao.h"
#include "Backup.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "Dm_Historico.h"
#include "Dm_Notas.h"
#include "Dm_Transf.h"
#include "EscolhaEscola.h"
#include "Ganchos.h"
#include "ModuloDados.h"
#include "ParametrosAno.h"
#include "Principal.h"
#include "AtualizaEsquema.h"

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
        // The main window has moved AnoBase already: write it, load the year's settings and
        // read the student cursors again, whose class is the one of the working year.
        MudaAnoBase(conexao, novoAno, 0);
        if (Dm_Base)
            Dm_Base->AnoBaseMudou();
    };
    g.backupAutomatico = [](QWidget *pai) { Backup::BackupNaSaida(pai); };
}
