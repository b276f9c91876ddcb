#pragma once
#include "ModuloDados.h"

#include <functional>

// Last-used counters of the settings rows that hand out entity codes.
enum class Contador {
    // tconf
    UltimoAluno, UltimoTurma, UltimoDisciplina, UltimoRecibo, UltimoUsuario, UltimoGrau,
    UltimoMotorista, UltimoOficina, UltimoAntigo,
    // tseg
    UltimoProfessor, UltimoEntrevista, UltimoOcorrencia
};

// Takes the next code of a counter ATOMICALLY on the server: one UPDATE adds one to the
// counter of the settings row (Controle = 1) and the new number is read back on the same
// connection, so two workstations never get the same number. The code is the number filled
// on the left with "0" to 6 characters ("000042"; 1000000 stays "1000000"). A counter in
// use is never handed out again, even when the record it was taken for is not saved.
// Returns "" on failure, with the database's message in *erro.
// While a change (Transacao) is under way on the connection, the counter is taken on its
// companion connection, so the counter row is never held locked and the number is kept.
QString TomaCodigo(const QString &conexao, Contador contador, QString *erro = nullptr);
// A number as an entity code: at least 6 digits, zeros on the left.
QString CodigoEntidade(qint64 numero);

// The class of a student in a year as the student cursors and lists show it: "<Turma1> - <Ano>"
// of the student's enrolment of that year, or "Não matriculado". An SQL expression over the
// column that holds the student's code, with the year as the given parameter (":ano" or "?").
QString SqlTurmaDoAno(const QString &colunaAluno, const QString &parametroAno);

// The main data module: the datasets that the windows of every subsystem share, all over
// the shared connection. Tables are opened by the start-up (AbreTabelasModulos) and read
// their rows only as they are shown or read; queries are opened by the windows that use them.
//
// Calculated fields (computed for each window of rows with one statement per field group,
// never one statement per row):
//  - TAluno, TAluno1, TAluno2, TAluno3: Ativo (letter of the latest tsituacao row, "A" without
//    rows), Turma (class of the working year AnoBase as "<Turma1> - <Ano>", or "Não matriculado";
//    it takes the place of the stored taluno.Turma, which these cursors neither read nor write),
//    and on TAluno MassaMuscular (Peso / Altura², 0 when either is missing or Altura is 0).
//    After the working year changes, AnoBaseMudou() reads them again.
//  - QryMassa: MassaMuscular. QryTurma: Total (enrolments of the row's class in AnoBase),
//    TotalGeral (enrolments of AnoBase in classes open that year).
//  - TSituacao: descreve ("Ativo", "Transferido", ...). tTestes, TDiagnostico: resultado.
//  - Names looked up by code: tPlanoAula (d_disciplina, d_componente, d_serie, d_tema,
//    d_professor), tPlanoAnual and tPlanoBimestre (the same without d_componente), tTemas
//    (d_serie, d_disciplina), tCompeteEsp (d_area), tQuadro (ndisciplina, nprofessor),
//    QryTransporte (descricao).
// Lookup fields: TChamada (AbrevDisciplina, DescTurma), QrVisuChamada (NomeDisciplina),
//  TProfessorTurmas (DescTurma, NomeDisciplina), QryConteudo (NomeProfessor, NomeDisciplina,
//  DescTurma), TTransportados (DescVeiculo, NomeMotorista), TOficinas (NomeProfessor),
//  TSituacao (DescTurma), TFaltasGeral (NomeAluno, NomeDisciplina).
// Events: edit refused on TAluno, TTurma, TDisciplina, TRecibo, TItemTurma, TNota,
//  TConteudoProg, tTurmaAno -> UltimoErro() is "Impossivel Editar o Registro atual, Registro
//  sendo editado por outro usuario."; TAluno2 never inserts; a new TConf/TSeg row gets
//  Senha 0; TAluno before post: a route sets TransporteEscolar "S"; TChamada, TChamada1
//  before post: Ch1..Ch5 as stored marks (MarcasChamada::normaliza: upper case, null as "").
// Kept for the office: tatestafunci and tregatestados (the staff's and teachers' medical
//  certificates) hold no rows and take no change for a teacher (RestritoSecretaria).
//
// Use from a register window:
//   Novo:    codigo = Dm_Base->ProximoCodigo(Contador::UltimoAluno, &erro);   // "" on failure
//            Dm_Base->TAluno->Append(); ...FieldByName("Codigo").setAsString(codigo);
//   Editar:  if (!Dm_Base->TAluno->Edit()) Mensagens::erro(Dm_Base->TAluno->UltimoErro());
//   Gravar:  if (!Dm_Base->TAluno->Post()) Mensagens::erro(Dm_Base->TAluno->UltimoErro());
//   Rights:  after each login, Dataset::defineSomenteLeituraGeral(Contexto().ehVisualizador()).
// Fields of later subsystems: the attendance, documents, timetable and planning datasets below
//  are declared here, with their lookups, but their calculated fields are declared by their own
//  subsystem's folder, as grades/ declares those of the grade rows (TNota, TNota1, TNota2):
//  the subsystem's registering function adds an installer (instalaCampos), run by every module
//  made afterwards at the end of its construction, before its tables open. No such field is
//  declared in this file for those datasets.
// Start-up and shut-down: AbreTabelasModulos({Dm_Base, Dm_Notas, Dm_Historico, Dm_Transf}, &msg)
// and FechaTabelasModulos(...) (ModuloDados.h). Destroying the module disconnects the
// shared connection.
class TDm_Base : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Base(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr);
    ~TDm_Base() override;

    // Next code of a counter on this module's connection (see TomaCodigo).
    QString ProximoCodigo(Contador contador, QString *erro = nullptr) const;
    // Reads the student cursors again after the working year changed (their Turma).
    void AnoBaseMudou();

    static QString MensagemEdicao();

    // Declares, on a module just made, the fields a subsystem gives the module's datasets.
    using InstaladorCampos = std::function<void(TDm_Base &modulo)>;
    // Adds the installer of a subsystem (its name: "notas", "chamada", "quadro", ...): every
    // module made afterwards runs the installers, in the order their names were first added.
    // Adding under a name again replaces that installer; an empty one removes it.
    //
    //   // attendance/, in the function that registers the subsystem:
    //   TDm_Base::instalaCampos(QStringLiteral("chamada"), [](TDm_Base &m) {
    //       m.TChamada->adicionaCalculado(QStringLiteral("Presentes"), QMetaType::fromType<int>());
    //       m.TChamada->OnCalcLote = calculaPresentes;
    //   });
    static void instalaCampos(const QString &subsistema, InstaladorCampos instalador);

    // Students
    Tabela *TAluno, *TAluno1, *TAluno2, *TAluno3;
    ConsultaSql *QryAlunos, *QryAniversario, *QryMassa, *qAlunos, *QryCarteira, *QryTransporte, *QryOficina;
    // Student status
    Tabela *TSituacao;
    ConsultaSql *qSituacao;
    // Enrolment
    Tabela *TMatriculados;
    ConsultaSql *qTurmaAluno, *QryMatricula;
    // Incidents, interviews, transfers, receipts, former students, workshops
    Tabela *TOcorrencia, *TOcorrencia1, *TOcorrencia2;
    ConsultaSql *QryOcorrencias;
    Tabela *TEntrevista, *TEntrevista1, *TEntrevista2, *TTransferencia, *TRecibo, *TRecibo1;
    Tabela *TAlunoAntigo, *TAlunoAntigo1, *TOficinas;
    // Transport
    Tabela *TRotas, *TVeiculos, *TMotoristas, *TTransportados;
    // Registers
    Tabela *TTurma, *TTurma1, *tTurmaAno;
    ConsultaSql *QryTurma;
    Tabela *TItemTurma, *TGrau, *TSerie, *TDisciplina, *TDisciplina1;
    ConsultaSql *QryDisciplina;
    Tabela *tareas, *TProfessor, *TProfessor1, *TProfessorTurmas;
    ConsultaSql *QryTurmasProfessores;
    Tabela *tfuncionarios, *TInventario, *tatestafunci, *tregatestados;
    // School and settings
    Tabela *TEmpresa;
    ConsultaSql *QryEmpresa;
    Tabela *TConf, *TSeg, *TAnoUnidade, *TSenha, *TMensagens;
    ConsultaSql *qMensagens;
    Tabela *TControle;
    // Grades
    Tabela *TNota, *TNota1, *TNota2;
    ConsultaSql *QryBoletim, *qConselho;
    Tabela *tTestes, *TDiagnostico, *TAproveita;
    // Attendance
    Tabela *TChamada, *TChamada1, *TContChamada;
    ConsultaSql *QrVisuChamada, *QryChamada;
    Tabela *TFaltasGeral, *tAtestados, *tFeriados, *TConteudoProg;
    ConsultaSql *QryConteudo;
    // Transcripts
    Tabela *THistorico1, *TItemHistorico1;
    // Timetable
    Tabela *tQuadro, *tProfDisc;
    // Planning
    Tabela *tPlanoAula, *tPlanoAnual, *tPlanoBimestre, *tTemas, *tCompeteEsp, *tmetodologia, *trecursos,
        *tavaliacao, *tdistribui;
    // Work
    ConsultaSql *qSoma, *qTotal, *qBusca;
    TabelaMemoria *temp1, *temp2;
};

extern TDm_Base *Dm_Base;
