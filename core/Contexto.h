#pragma once
#include "Conexao.h"

#include <QString>
#include <QStringList>
#include <array>

// The state of one run of the main program that every window shares: working year and
// its thresholds, the logged-in user, the search dialog's input and result, the current
// selections, the photo folder, print options and the connection settings read at start.
// Nothing in it is stored; every run starts from these initial values.
struct TContextoTrabalho
{
    // Working year and its settings
    int AnoBase = 0;
    double MediaAno = 0;
    double NotaProvaFinalAno = 0;
    double MediaFreqAno = 0;
    int DiasLetivosAno = 0;

    // User of the run. TipoUsuario: "A" administrator, "O" operator, "P" teacher,
    // "D" direction, "V" viewer; code asks through the calls below, never by the letter.
    QString TipoUsuario;
    QString NomeUsuario;
    QString EmailUsuario;
    QString ProfessorVinculado;
    QString UsuarioAtivo;
    // Key of the user's tsenha row, to find it again (logout, e-mail composer); the typed
    // password itself is not kept after the login.
    QString CodigoUsuario;

    // Search dialog
    int TipoConsulta = 0;
    int AnoConsulta = 0;
    QString TurmaFiltro;
    QString DisciplinaFiltro;
    QString CodigoConsulta;

    // Current selections handed between windows
    QString AlunoSelecionado;
    QString DisciplinaSelecionada;
    QString TurmaSelecionada;

    // Photos
    QString PastaFotos;
    QString OrigemFoto;

    // Print options
    QString AnoDocumento;
    QString MostraSituacao;
    QString TipoListagem;
    QString AssinaturaDigital;
    int AlturaLogo = 0;
    int LarguraLogo = 0;
    QString CodigoProfessorTitular;
    QString CodigoFuncionarioTitular;

    // Flow flags
    bool ConsultaConfirmada = false;
    bool EncerraEscola = false;

    // Connection and look
    QString BDServidor;
    QString BDDatabase;
    QString BDPorta;
    QString BDUsuario;
    QString BDSenha; // in memory only
    QString OpcaoBackup;
    QString ArquivoSkin;
    QString ImagemFundo;
    QString CaminhoPrograma;
    qint64 TamanhoAtualizacao = 0;
    int QtdeEscolas = 0;

    // Notice board rows, indexed 1 to 10 (index 0 unused)
    std::array<QString, 11> MsgData;
    std::array<QString, 11> MsgHora;
    std::array<QString, 11> MsgAssunto;

    // E-mail recipients gathered during the run, each at most once
    QStringList ListBox2;

    // The connection settings of the run (Pele.ini, or the school profile chosen).
    ParametrosConexao parametrosConexao() const
    {
        ParametrosConexao p;
        p.servidor = BDServidor;
        p.porta = BDPorta.toInt();
        p.banco = BDDatabase;
        p.usuario = BDUsuario;
        p.senha = BDSenha;
        return p;
    }

    // The rights of the user's type.
    bool ehAdministrador() const { return TipoUsuario == QLatin1String("A"); }
    bool ehProfessor() const { return TipoUsuario == QLatin1String("P"); }
    bool ehDiretor() const { return TipoUsuario == QLatin1String("D"); }
    bool ehVisualizador() const { return TipoUsuario == QLatin1String("V"); }

    // Back to the initial values (tests; a new run).
    void reinicia() { *this = TContextoTrabalho(); }
};

// The one working context of the run, owned by the main window for the whole run.
TContextoTrabalho &Contexto();
