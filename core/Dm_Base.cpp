/*
 * Creates the cursors, queries and in-memory tables that forms and reports work on, over one named
 * connection, and wires their calculated fields, lookups, master links and handlers in the
 * TDm_Base constructor. The helpers before it fill calculated fields, either for a batch of rows
 * in one statement or row by row from the row's own fields. TomaCodigo() hands out record numbers
 * from counter rows, apart from any running transaction. Subsystems register field installers with
 * instalaCampos() beforehand, and the constructor runs them at its end. A student's calculated
 * class depends on the working year, so AnoBaseMudou() must follow a change of year.
 */
#include "Dm_Base.h"

#include "Banco.h"
#include "Contexto.h"
#include "Conexao.h"
#include "MarcasChamada.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>

// Not set by the constructor: the code that creates the module assigns it. The destructor resets
// it, so a test for null tells whether the module is still there.
TDm_Base *Dm_Base = nullptr;

namespace {

const QString kNaoMatriculado = QStringLiteral("Não matriculado");

// Codes are trimmed and upper-cased before they serve as hash keys, on storing as well as on
// lookup. So " ab1" from one table finds "AB1" from another; a key built any other way could miss.
QString chave(const QVariant &v) { return v.toString().trimmed().toUpper(); }

// Ativo and Turma of the student cursors, for a whole batch of rows in one statement:
// the letter of the student's latest status row ("A" without rows) and the enrolment of
// the working year.
void calculaAlunos(Dataset &ds, LoteCalculo &lote)
{
    const QVariantList codigos = lote.distintos(QStringLiteral("Codigo"));
    QHash<QString, QVariant> ativo, turma;
    // The year's placeholder is part of the SQL text around {lista}, so AnoBase is passed
    // separately from the codes. The status subquery turns a null letter into '', so that null is
    // left to mean a student without any status row.
    LeEmLotes(
        ds.db(),
        QStringLiteral("select t.Codigo, "
                       "(select coalesce(s.ativo, '') from tsituacao s where s.aluno = t.Codigo order by s.data desc limit 1), ")
            + SqlTurmaDoAno(QStringLiteral("t.Codigo"), QStringLiteral("?"))
            + QStringLiteral(" from taluno t where t.Codigo in ({lista})"),
        codigos,
        [&](const QSqlQuery &q) {
            const QString k = chave(q.value(0));
            // Null here means no status row: nothing is stored, and the loop below falls back to
            // "A". A latest row with an empty letter is stored as "" and stays empty.
            if (!q.value(1).isNull())
                ativo.insert(k, q.value(1));
            turma.insert(k, q.value(2));
        },
        {Contexto().AnoBase});
    for (int i = 0; i < lote.tamanho(); ++i) {
        const QString k = chave(lote.valor(i, QStringLiteral("Codigo")));
        lote.define(i, QStringLiteral("Ativo"), ativo.value(k, QStringLiteral("A")));
        lote.define(i, QStringLiteral("Turma"), turma.value(k, kNaoMatriculado));
    }
}

// Sets MassaMuscular to Peso divided by the square of Altura: 70 and 1.75 give 70 / 3.0625, about
// 22.86. A missing weight, or a missing, zero or negative height, gives 0, which also keeps the
// division defined.
void calculaMassa(Dataset &ds)
{
    double massa = 0;
    const Campo peso = ds.FieldByName(QStringLiteral("Peso"));
    const Campo altura = ds.FieldByName(QStringLiteral("Altura"));
    if (!peso.IsNull() && !altura.IsNull() && altura.AsFloat() > 0)
        massa = peso.AsFloat() / (altura.AsFloat() * altura.AsFloat());
    ds.FieldByName(QStringLiteral("MassaMuscular")).setAsFloat(massa);
}

// Total is the number of enrolments of each class in the working year, read for the batch with a
// grouped count. TotalGeral is one figure repeated on each row: the enrolments in all classes
// opened that year, whether or not they are in the batch.
void calculaTotaisTurma(Dataset &ds, LoteCalculo &lote)
{
    const int ano = Contexto().AnoBase;
    QHash<QString, int> total;
    const QVariantList turmas = lote.distintos(QStringLiteral("Codigo"));
    const bool totalOk = LeEmLotes(
        ds.db(), QStringLiteral("Select Turma, Count(Aluno) as Total From tmatricula1 where Ano = ? and Turma in ({lista}) group by Turma"),
        turmas, [&](const QSqlQuery &q) { total.insert(chave(q.value(0)), q.value(1).toInt()); }, {ano});
    // Stays null if the statement cannot be prepared or run, so a failed count is not shown as 0.
    QVariant geral;
    QSqlQuery q(ds.db());
    if (q.prepare(QStringLiteral("Select Count(Aluno) as Total From tmatricula1 where Ano = ? and Turma in "
                                 "(select turma from tturmaano where ano = ? ) "))) {
        q.addBindValue(ano);
        q.addBindValue(ano);
        if (q.exec() && q.next())
            geral = q.value(0).toInt();
    }
    for (int i = 0; i < lote.tamanho(); ++i) {
        const QString k = chave(lote.valor(i, QStringLiteral("Codigo")));
        // A class missing from the grouped result has no enrolments and gets 0; after a failed
        // read the same gap would prove nothing, so the rows get null instead.
        lote.define(i, QStringLiteral("Total"), totalOk ? QVariant(total.value(k, 0)) : QVariant());
        lote.define(i, QStringLiteral("TotalGeral"), geral);
    }
}

// Adds the named fields of the current row, for the resultado columns: 2, null, 3.5 and 4 give
// 9.5. A row without any mark therefore yields 0, not null.
QVariant soma(Dataset &ds, const QStringList &campos)
{
    double s = 0;
    for (const QString &c : campos)
        s += ds.FieldByName(c).AsFloat();   // null counts as 0
    return s;
}

} // namespace

// Builds an SQL expression, not a value: an enrolment with Turma1 6A in 2024 reads "6A - 2024",
// and a student without one reads kNaoMatriculado. The inner coalesce matters because concat()
// with a null argument is null, which would make an enrolled student with no Turma1 look
// unenrolled. Of several enrolments in the year, the one with the lowest Codigo counts. Both
// arguments are pasted in as SQL text, so they must be a column name and a year expression or
// placeholder.
QString SqlTurmaDoAno(const QString &colunaAluno, const QString &parametroAno)
{
    return QStringLiteral("coalesce((select concat(coalesce(m.Turma1, ''), ' - ', m.Ano) from tmatricula1 m where m.Aluno = ")
           + colunaAluno + QStringLiteral(" and m.Ano = ") + parametroAno
           + QStringLiteral(" order by m.Codigo limit 1), '") + kNaoMatriculado + QStringLiteral("')");
}

// Pads with zeros to six characters: 42 becomes "000042". A longer number is not cut, so 1234567
// keeps its seven digits and, compared as text, sorts before "999999".
QString CodigoEntidade(qint64 numero)
{
    return QString::number(numero).rightJustified(6, u'0');
}

// Raises a counter by one and returns the new number as a code; empty text means failure. erro may
// be null, and the database or configuration message goes there when it is given. The update and
// the select must stay on one connection, because LAST_INSERT_ID() is kept per connection.
QString TomaCodigo(const QString &conexao, Contador contador, QString *erro)
{
    struct Alvo { const char *tabela; const char *coluna; };
    // Indexed by the numeric value of Contador, so the rows must stand in the enum's order; a new
    // counter needs its row at the matching place.
    static const Alvo alvos[] = {
        {"tconf", "UltimoAluno"},      {"tconf", "UltimoTurma"},     {"tconf", "UltimoDisciplina"},
        {"tconf", "UltimoRecibo"},     {"tconf", "UltimoUsuario"},   {"tconf", "UltimoGrau"},
        {"tconf", "UltimoMotorista"},  {"tconf", "UltimoOficina"},   {"tconf", "UltimoAntigo"},
        {"tseg", "UltimoProfessor"},   {"tseg", "UltimoEntrevista"}, {"tseg", "UltimoOcorrencia"},
    };
    const Alvo &a = alvos[int(contador)];
    // committed at once, even inside a change under way (whose end would otherwise hold the
    // counter's row, or give the number back)
    QSqlDatabase db = Transacao::foraDeTransacao(conexao, erro);
    if (!db.isValid())
        return {};
    Conexao::preparaSessao(db);
    const QString coluna = QString::fromLatin1(a.coluna);
    QSqlQuery q(db);
    // LAST_INSERT_ID(expr) stores the raised value and remembers it for this connection in the
    // same statement, so two workstations cannot pick up the same number between update and
    // select. A counter at 41 becomes 42; a null one counts as 0 and becomes 1. Table and column
    // names cannot be bound as parameters, hence the text joined from the fixed list above.
    const QString sql = QStringLiteral("UPDATE ") + QString::fromLatin1(a.tabela) + QStringLiteral(" SET ") + coluna
                        + QStringLiteral(" = LAST_INSERT_ID(COALESCE(") + coluna
                        + QStringLiteral(", 0) + 1) WHERE Controle = 1");
    if (!q.exec(sql)) {
        if (erro)
            *erro = MensagemBanco(q.lastError());
        return {};
    }
    // Without a row with Controle = 1 the update succeeds but changes nothing, and
    // LAST_INSERT_ID() would then return some earlier value as if it were new.
    if (q.numRowsAffected() < 1) {
        if (erro)
            *erro = QStringLiteral("Não existe o registro de configuração (") + QString::fromLatin1(a.tabela)
                    + QStringLiteral(").");
        return {};
    }
    if (!q.exec(QStringLiteral("SELECT LAST_INSERT_ID()")) || !q.next()) {
        if (erro)
            *erro = MensagemBanco(q.lastError());
        return {};
    }
    return CodigoEntidade(q.value(0).toLongLong());
}

namespace {
// The subsystems' field installers, in the order their names were first added.
QList<QPair<QString, TDm_Base::InstaladorCampos>> &instaladores()
{
    // Built on the first call, so a subsystem may register from a static initialiser of its own,
    // whatever order the source files are initialised in.
    static QList<QPair<QString, TDm_Base::InstaladorCampos>> lista;
    return lista;
}
} // namespace

// A known name has its installer replaced in place, keeping its turn in the order; an empty
// installer removes the entry, and for an unknown name does nothing. Registration only reaches
// modules constructed afterwards, since the constructor is what runs the list.
void TDm_Base::instalaCampos(const QString &subsistema, InstaladorCampos instalador)
{
    auto &lista = instaladores();
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        if (it->first != subsistema)
            continue;
        if (instalador)
            it->second = std::move(instalador);
        else
            lista.erase(it);
        // erase() invalidates the iterator, so the loop must not go on.
        return;
    }
    if (instalador)
        lista.append({subsistema, std::move(instalador)});
}

QString TDm_Base::MensagemEdicao()
{
    return QStringLiteral("Impossivel Editar o Registro atual, Registro sendo editado por outro usuario.");
}

// The order of creation carries meaning: a cursor must exist before defineMestre() names it as
// master or a loop lists it, as these member pointers are read at once. A calculated field's name
// must match the one its handler writes. Queries with :ano, :turma and the like are only defined
// here; their parameters must be set before opening.
TDm_Base::TDm_Base(const QString &conexao, QObject *pai) : ModuloDados(QStringLiteral("Dm_base"), conexao, pai)
{
    setObjectName(QStringLiteral("Dm_Base"));
    const QMetaType texto = QMetaType::fromType<QString>();
    const QMetaType real = QMetaType::fromType<double>();
    const QMetaType inteiro = QMetaType::fromType<int>();

    // Students
    TAluno = tabela(QStringLiteral("TAluno"), QStringLiteral("taluno"), QStringLiteral("Codigo"));
    TAluno1 = tabela(QStringLiteral("TAluno1"), QStringLiteral("taluno"), QStringLiteral("Codigo"));
    TAluno2 = tabela(QStringLiteral("TAluno2"), QStringLiteral("taluno"), QStringLiteral("Codigo"));
    TAluno3 = tabela(QStringLiteral("TAluno3"), QStringLiteral("taluno"), QStringLiteral("Codigo"));
    // The four student cursors offer the same two fields; the batch handler spares a statement per
    // student when many rows are shown.
    for (Tabela *t : {TAluno, TAluno1, TAluno2, TAluno3}) {
        t->adicionaCalculado(QStringLiteral("Ativo"), texto);
        t->adicionaCalculado(QStringLiteral("Turma"), texto);
        t->OnCalcLote = calculaAlunos;
    }
    TAluno->adicionaCalculado(QStringLiteral("MassaMuscular"), real);
    TAluno->OnCalcFields = calculaMassa;
    // A student saved with a route is marked as using school transport, which is what
    // QryTransporte selects by. An empty or blank route leaves TransporteEscolar as it was.
    TAluno->BeforePost = [](Dataset &ds) {
        // an empty route is no route
        if (!ds.FieldByName(QStringLiteral("RotaTransporte")).AsString().trimmed().isEmpty())
            ds.FieldByName(QStringLiteral("TransporteEscolar")).setAsString(QStringLiteral("S"));
        return true;
    };
    // An insert on this cursor is cancelled as soon as it has started, so no new student can be
    // added through it.
    TAluno2->AfterInsert = [](Dataset &ds) { ds.Cancel(); };

    QryAlunos = consulta(QStringLiteral("QryAlunos"), QStringLiteral("Select * From taluno"));
    QryAniversario = consulta(QStringLiteral("QryAniversario"), QStringLiteral("Select * From taluno"));
    QryMassa = consulta(QStringLiteral("QryMassa"), QStringLiteral("Select Codigo, Aluno, DataNasc, Altura, Peso From taluno"));
    QryMassa->adicionaCalculado(QStringLiteral("MassaMuscular"), real);
    QryMassa->OnCalcFields = calculaMassa;
    // The inner join yields one row per enrolment in :ano; students without one are left out.
    qAlunos = consulta(QStringLiteral("qAlunos"),
                       QStringLiteral("Select taluno.*, tmatricula1.Ano, tmatricula1.Turma1, tmatricula1.ChamadaN "
                                      "From taluno Inner Join tmatricula1 On tmatricula1.Aluno = taluno.Codigo "
                                      "Where tmatricula1.Ano = :ano Order By taluno.Aluno"));
    QryCarteira = consulta(QStringLiteral("QryCarteira"),
                           QStringLiteral("Select taluno.Codigo, taluno.Aluno, taluno.DataNasc, taluno.foto, "
                                          "tmatricula1.Turma1, tmatricula1.Ano From taluno "
                                          "Inner Join tmatricula1 On tmatricula1.Aluno = taluno.Codigo "
                                          "Where tmatricula1.Ano = :ano And tmatricula1.Turma = :turma "
                                          "Order By taluno.Aluno"));
    QryTransporte = consulta(QStringLiteral("QryTransporte"),
                             QStringLiteral("Select Codigo, Aluno, Turma, RotaTransporte From taluno "
                                            "Where TransporteEscolar = 'S' Order By RotaTransporte, Aluno"));
    // The arguments read: new field, key field in this query, table to look in, its key column,
    // and the column shown. Here the code in Turma is exchanged for tturma's descricao, and the
    // other lookups below follow the same pattern.
    QryTransporte->adicionaLookup(QStringLiteral("descricao"), QStringLiteral("Turma"), QStringLiteral("tturma"),
                                  QStringLiteral("codigo"), QStringLiteral("descricao"));
    // NomeOficina keeps the workshop's name apart from taluno.Oficina, which holds its code.
    // Students without a matching workshop drop out through the inner join.
    QryOficina = consulta(QStringLiteral("QryOficina"),
                          QStringLiteral("Select taluno.Codigo, taluno.Aluno, taluno.Oficina, toficina.Oficina As NomeOficina "
                                         "From taluno Inner Join toficina On toficina.Codigo = taluno.Oficina "
                                         "Order By toficina.Oficina, taluno.Aluno"));

    // Student status
    TSituacao = tabela(QStringLiteral("TSituacao"), QStringLiteral("tsituacao"), QStringLiteral("Aluno"));
    TSituacao->defineMestre(TAluno, QStringLiteral("Codigo"), QStringLiteral("Aluno"));
    TSituacao->adicionaCalculado(QStringLiteral("descreve"), texto);
    TSituacao->adicionaLookup(QStringLiteral("DescTurma"), QStringLiteral("turma"), QStringLiteral("tturma"),
                              QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    TSituacao->OnCalcFields = [](Dataset &ds) {
        static const QHash<QString, QString> textos = {
            {QStringLiteral("A"), QStringLiteral("Ativo")},       {QStringLiteral("T"), QStringLiteral("Transferido")},
            {QStringLiteral("C"), QStringLiteral("Concluinte")},  {QStringLiteral("S"), QStringLiteral("Suspenso")},
            {QStringLiteral("E"), QStringLiteral("Desistente")},  {QStringLiteral("D"), QStringLiteral("Desligado")},
            {QStringLiteral("F"), QStringLiteral("Falecido")},
        };
        // The letter must match exactly: T gives Transferido, while an unknown, lower-case or
        // empty letter gives null.
        const auto it = textos.constFind(ds.FieldByName(QStringLiteral("ativo")).AsString());
        ds.FieldByName(QStringLiteral("descreve")).setValue(it == textos.constEnd() ? QVariant() : QVariant(*it));
    };
    qSituacao = consulta(QStringLiteral("qSituacao"), QStringLiteral("select * from tsituacao"));

    // Enrolment
    TMatriculados = tabela(QStringLiteral("TMatriculados"), QStringLiteral("tmatricula1"));
    qTurmaAluno = consulta(QStringLiteral("qTurmaAluno"),
                           QStringLiteral("select Max(Ano) as Ano, Aluno, Turma, Turma1 From tmatricula1 "
                                          "Group By Ano, Aluno, Turma, Turma1"));
    QryMatricula = consulta(QStringLiteral("QryMatricula"), QStringLiteral("Select * From tmatricula"));

    // Incidents, interviews, transfers, receipts, former students, workshops
    TOcorrencia = tabela(QStringLiteral("TOcorrencia"), QStringLiteral("tocorrencia"), QStringLiteral("Codigo"));
    TOcorrencia1 = tabela(QStringLiteral("TOcorrencia1"), QStringLiteral("tocorrencia"), QStringLiteral("Codigo"));
    TOcorrencia2 = tabela(QStringLiteral("TOcorrencia2"), QStringLiteral("tocorrencia"), QStringLiteral("Aluno"));
    QryOcorrencias = consulta(QStringLiteral("QryOcorrencias"), QStringLiteral("Select * From tocorrencia Order By Data"));
    TEntrevista = tabela(QStringLiteral("TEntrevista"), QStringLiteral("tentrevista"), QStringLiteral("Codigo"));
    TEntrevista1 = tabela(QStringLiteral("TEntrevista1"), QStringLiteral("tentrevista"), QStringLiteral("Codigo"));
    TEntrevista2 = tabela(QStringLiteral("TEntrevista2"), QStringLiteral("tentrevista"), QStringLiteral("Aluno"));
    TTransferencia = tabela(QStringLiteral("TTransferencia"), QStringLiteral("ttransferido"), QStringLiteral("Codigo"));
    TRecibo = tabela(QStringLiteral("TRecibo"), QStringLiteral("trecibo"), QStringLiteral("Codigo"));
    TRecibo1 = tabela(QStringLiteral("TRecibo1"), QStringLiteral("trecibo"), QStringLiteral("Codigo"));
    TAlunoAntigo = tabela(QStringLiteral("TAlunoAntigo"), QStringLiteral("tantigos_alunos"), QStringLiteral("Codigo"));
    TAlunoAntigo1 = tabela(QStringLiteral("TAlunoAntigo1"), QStringLiteral("tantigos_alunos"), QStringLiteral("Codigo"));
    TOficinas = tabela(QStringLiteral("TOficinas"), QStringLiteral("toficina"), QStringLiteral("Codigo"));
    TOficinas->adicionaLookup(QStringLiteral("NomeProfessor"), QStringLiteral("Monitor"), QStringLiteral("tprofessor"),
                              QStringLiteral("Codigo"), QStringLiteral("Professor"));

    // Transport
    TRotas = tabela(QStringLiteral("TRotas"), QStringLiteral("trotas"));
    TVeiculos = tabela(QStringLiteral("TVeiculos"), QStringLiteral("tveiculos"), QStringLiteral("Placa"));
    TMotoristas = tabela(QStringLiteral("TMotoristas"), QStringLiteral("tmotoristas"), QStringLiteral("Codigo"));
    TTransportados = tabela(QStringLiteral("TTransportados"), QStringLiteral("ttransporte"),
                            QStringLiteral("Data;Placa;RotaTransporte;Motorista"));
    TTransportados->adicionaLookup(QStringLiteral("DescVeiculo"), QStringLiteral("Placa"), QStringLiteral("tveiculos"),
                                   QStringLiteral("Placa"), QStringLiteral("Descricao"));
    TTransportados->adicionaLookup(QStringLiteral("NomeMotorista"), QStringLiteral("Motorista"),
                                   QStringLiteral("tmotoristas"), QStringLiteral("Codigo"), QStringLiteral("Nome"));

    // Registers
    TTurma = tabela(QStringLiteral("TTurma"), QStringLiteral("tturma"));
    TTurma1 = tabela(QStringLiteral("TTurma1"), QStringLiteral("tturma"), QStringLiteral("Descricao"));
    tTurmaAno = tabela(QStringLiteral("tTurmaAno"), QStringLiteral("tturmaano"), QStringLiteral("turma"));
    tTurmaAno->defineMestre(TTurma, QStringLiteral("Codigo"), QStringLiteral("turma"));
    // The inner join with tturmaano leaves out classes without a record for :ano. turno is renamed
    // TurnoAno to tell that year's value from any column that tturma.* brings in.
    QryTurma = consulta(QStringLiteral("QryTurma"),
                        QStringLiteral("Select tturma.*, tturmaano.ano, tturmaano.turno As TurnoAno From tturma "
                                       "Inner Join tturmaano On tturmaano.turma = tturma.Codigo "
                                       "Where tturmaano.ano = :ano Order By tturma.descricao"));
    QryTurma->adicionaCalculado(QStringLiteral("Total"), inteiro);
    QryTurma->adicionaCalculado(QStringLiteral("TotalGeral"), inteiro);
    // calculaTotaisTurma() counts for Contexto().AnoBase, not for the query's :ano, so the figures
    // fit the rows only when both are the same year.
    QryTurma->OnCalcLote = calculaTotaisTurma;
    TItemTurma = tabela(QStringLiteral("TItemTurma"), QStringLiteral("titemturma"), QStringLiteral("Turma"));
    TItemTurma->defineMestre(TTurma, QStringLiteral("Codigo"), QStringLiteral("Turma"));
    TGrau = tabela(QStringLiteral("TGrau"), QStringLiteral("tgrau"));
    TSerie = tabela(QStringLiteral("TSerie"), QStringLiteral("tserie"), QStringLiteral("Serie"));
    // Shared with TF_Disciplina, whose sort buttons change this order at run time, so code using
    // the cursor should not count on name order.
    TDisciplina = tabela(QStringLiteral("TDisciplina"), QStringLiteral("tdisciplina"), QStringLiteral("Disciplina"));
    TDisciplina1 = tabela(QStringLiteral("TDisciplina1"), QStringLiteral("tdisciplina"));
    QryDisciplina = consulta(QStringLiteral("QryDisciplina"), QStringLiteral("Select * From tdisciplina Order By disciplina"));
    tareas = tabela(QStringLiteral("tareas"), QStringLiteral("tareas"), QStringLiteral("id"));
    TProfessor = tabela(QStringLiteral("TProfessor"), QStringLiteral("tprofessor"), QStringLiteral("Professor"));
    TProfessor1 = tabela(QStringLiteral("TProfessor1"), QStringLiteral("tprofessor"), QStringLiteral("Codigo"));
    TProfessorTurmas = tabela(QStringLiteral("TProfessorTurmas"), QStringLiteral("tprofessorturmas"),
                              QStringLiteral("CodProfessor"));
    TProfessorTurmas->defineMestre(TProfessor, QStringLiteral("Codigo"), QStringLiteral("CodProfessor"));
    TProfessorTurmas->adicionaLookup(QStringLiteral("DescTurma"), QStringLiteral("CodTurma"), QStringLiteral("tturma"),
                                     QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    TProfessorTurmas->adicionaLookup(QStringLiteral("NomeDisciplina"), QStringLiteral("CodDisciplina"),
                                     QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    // The tturmaano join also compares the year; without that, a class opened in 2023 and 2024
    // would show each assignment twice. Series and grade use left joins, so a class lacking either
    // still appears with empty columns, whereas a missing teacher, class, year record or subject
    // removes the row.
    QryTurmasProfessores = consulta(
        QStringLiteral("QryTurmasProfessores"),
        QStringLiteral("Select tprofessorturmas.*, tprofessor.Professor, tturma.Descricao, tturmaano.turno, "
                       "tdisciplina.Disciplina, tserie.Serie, tgrau.Grau From tprofessorturmas "
                       "Inner Join tprofessor On tprofessor.Codigo = tprofessorturmas.CodProfessor "
                       "Inner Join tturma On tturma.Codigo = tprofessorturmas.CodTurma "
                       "Inner Join tturmaano On tturmaano.turma = tturma.Codigo And tturmaano.ano = tprofessorturmas.ano "
                       "Inner Join tdisciplina On tdisciplina.Codigo = tprofessorturmas.CodDisciplina "
                       "Left Join tserie On tserie.Codigo = tturma.Serie "
                       "Left Join tgrau On tgrau.Codigo = tturma.Grau "
                       "Where tprofessorturmas.ano = :ano Order By tprofessor.Professor, tturma.Descricao"));
    tfuncionarios = tabela(QStringLiteral("tfuncionarios"), QStringLiteral("tfuncionarios"));
    TInventario = tabela(QStringLiteral("TInventario"), QStringLiteral("tinventario"));
    // the staff's and teachers' medical certificates are the office's alone
    tatestafunci = tabela(new RestritoSecretaria<Tabela>(conexao, QStringLiteral("tatestados")), QStringLiteral("tatestafunci"));
    tregatestados = tabela(new RestritoSecretaria<Tabela>(conexao, QStringLiteral("tatestados")), QStringLiteral("tregatestados"));

    // School and settings
    TEmpresa = tabela(QStringLiteral("TEmpresa"), QStringLiteral("tempresa"), QStringLiteral("Codigo"));
    QryEmpresa = consulta(QStringLiteral("QryEmpresa"), QStringLiteral("Select * From tempresa"));
    TConf = tabela(QStringLiteral("TConf"), QStringLiteral("tconf"));
    TSeg = tabela(QStringLiteral("TSeg"), QStringLiteral("tseg"));
    for (Tabela *t : {TConf, TSeg})
        t->AfterInsert = [](Dataset &ds) { ds.FieldByName(QStringLiteral("Senha")).setAsInteger(0); };
    TAnoUnidade = tabela(QStringLiteral("TAnoUnidade"), QStringLiteral("tanounidade"), QStringLiteral("Ano"));
    TSenha = tabela(QStringLiteral("TSenha"), QStringLiteral("tsenha"), QStringLiteral("Codigo"));
    TMensagens = tabela(QStringLiteral("TMensagens"), QStringLiteral("tmensagens"), QStringLiteral("Data;Hora;Assunto"));
    qMensagens = consulta(QStringLiteral("qMensagens"), QStringLiteral("Select * From tmensagens Order By Data, Hora"));
    TControle = tabela(QStringLiteral("TControle"), QStringLiteral("tcontrole"), QStringLiteral("Codigo"));

    // Grades
    TNota = tabela(QStringLiteral("TNota"), QStringLiteral("tnota"));
    TNota1 = tabela(QStringLiteral("TNota1"), QStringLiteral("tnota"), QStringLiteral("Aluno"));
    TNota2 = tabela(QStringLiteral("TNota2"), QStringLiteral("tnota"), QStringLiteral("Codigo"));
    QryBoletim = consulta(QStringLiteral("QryBoletim"), QStringLiteral("Select * From tnota Order By Aluno1,Diciplina1"));
    qConselho = consulta(QStringLiteral("qConselho"), QStringLiteral("select * from tconceitos"));
    tTestes = tabela(QStringLiteral("tTestes"), QStringLiteral("ttestes"));
    tTestes->adicionaCalculado(QStringLiteral("resultado"), real);
    tTestes->OnCalcFields = [](Dataset &ds) {
        ds.FieldByName(QStringLiteral("resultado"))
            .setValue(soma(ds, {QStringLiteral("atividade"), QStringLiteral("teste"), QStringLiteral("teste2"),
                                QStringLiteral("prova")}));
    };
    TDiagnostico = tabela(QStringLiteral("TDiagnostico"), QStringLiteral("tdiagnostico"), QStringLiteral("id"));
    TDiagnostico->adicionaCalculado(QStringLiteral("resultado"), real);
    // The same unweighted sum as for tTestes, but over five parts of its own; a new part must be
    // added to this list to count.
    TDiagnostico->OnCalcFields = [](Dataset &ds) {
        ds.FieldByName(QStringLiteral("resultado"))
            .setValue(soma(ds, {QStringLiteral("entregaativ"), QStringLiteral("trabalho"), QStringLiteral("prova"),
                                QStringLiteral("teste"), QStringLiteral("atividade")}));
    };
    TAproveita = tabela(QStringLiteral("TAproveita"), QStringLiteral("taproveita"));

    // Attendance
    TChamada = tabela(QStringLiteral("TChamada"), QStringLiteral("chamada"), QStringLiteral("Data;Turma;Disciplina;CodAluno"));
    TChamada->adicionaLookup(QStringLiteral("AbrevDisciplina"), QStringLiteral("Disciplina"), QStringLiteral("tdisciplina"),
                             QStringLiteral("Codigo"), QStringLiteral("Abreviatura"));
    TChamada->adicionaLookup(QStringLiteral("DescTurma"), QStringLiteral("Turma"), QStringLiteral("tturma"),
                             QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    TChamada1 = tabela(QStringLiteral("TChamada1"), QStringLiteral("chamada"), QStringLiteral("Aluno"));
    for (Tabela *t : {TChamada, TChamada1})
        t->BeforePost = [](Dataset &ds) {
            // marks stored as the roll call keeps them: upper case, a missing mark as ""
            for (int i = 1; i <= MarcasChamada::Periodos; ++i) {
                // Runs through Ch1, Ch2 and so on up to MarcasChamada::Periodos, so the table must
                // have a column for each.
                Campo c = ds.FieldByName(QStringLiteral("Ch") + QString::number(i));
                const QString marca = MarcasChamada::normaliza(c.Value());
                // Null is tested by itself because, read as text, it could pass for the empty mark
                // and stay null in the table. A field that already holds the normal form is not
                // written again.
                if (c.IsNull() || c.AsString() != marca)
                    c.setValue(marca);
            }
            return true;
        };
    TContChamada = tabela(QStringLiteral("TContChamada"), QStringLiteral("tcontchamada"));
    // Set here and not beside TChamada because the master is created only on the line above. The
    // fields are paired by position, so both lists must name them in the same order; the roll call
    // rows then follow the selected date, class and subject.
    TChamada->defineMestre(TContChamada, QStringLiteral("Data;Turma;Disciplina"), QStringLiteral("Data;Turma;Disciplina"));
    QrVisuChamada = consulta(QStringLiteral("QrVisuChamada"),
                             QStringLiteral("Select * From chamada Where CodAluno = :aluno Order By Data"));
    QrVisuChamada->adicionaLookup(QStringLiteral("NomeDisciplina"), QStringLiteral("Disciplina"),
                                  QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    QryChamada = consulta(QStringLiteral("QryChamada"),
                          QStringLiteral("Select * From chamada Where Data = :data And Turma = :turma "
                                         "And Disciplina = :disciplina Order By ChamadaN"));
    TFaltasGeral = tabela(QStringLiteral("TFaltasGeral"), QStringLiteral("tfaltasgeral"));
    TFaltasGeral->adicionaLookup(QStringLiteral("NomeAluno"), QStringLiteral("aluno"), QStringLiteral("taluno"),
                                 QStringLiteral("Codigo"), QStringLiteral("Aluno"));
    TFaltasGeral->adicionaLookup(QStringLiteral("NomeDisciplina"), QStringLiteral("disciplina"),
                                 QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    tAtestados = tabela(QStringLiteral("tAtestados"), QStringLiteral("atestados"), QStringLiteral("ano;aluno;data"));
    tFeriados = tabela(QStringLiteral("tFeriados"), QStringLiteral("tferiados"), QStringLiteral("data"));
    TConteudoProg = tabela(QStringLiteral("TConteudoProg"), QStringLiteral("tconteudoprog"),
                           QStringLiteral("Data;Turma;Disciplina;Professor"));
    QryConteudo = consulta(QStringLiteral("QryConteudo"),
                           QStringLiteral("Select * From tconteudoprog Order By Data, Turma, Disciplina, Professor"));
    QryConteudo->adicionaLookup(QStringLiteral("NomeProfessor"), QStringLiteral("Professor"), QStringLiteral("tprofessor"),
                                QStringLiteral("Codigo"), QStringLiteral("Professor"));
    QryConteudo->adicionaLookup(QStringLiteral("NomeDisciplina"), QStringLiteral("Disciplina"),
                                QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    QryConteudo->adicionaLookup(QStringLiteral("DescTurma"), QStringLiteral("Turma"), QStringLiteral("tturma"),
                                QStringLiteral("Codigo"), QStringLiteral("Descricao"));

    // Transcripts
    THistorico1 = tabela(QStringLiteral("THistorico1"), QStringLiteral("thistorico1"), QStringLiteral("codigo"));
    TItemHistorico1 = tabela(QStringLiteral("TItemHistorico1"), QStringLiteral("titemhistorico1"));

    // Timetable
    tQuadro = tabela(QStringLiteral("tQuadro"), QStringLiteral("quadro"), QStringLiteral("diatempo;turma;turno;ano"));
    tQuadro->adicionaLookup(QStringLiteral("ndisciplina"), QStringLiteral("disciplina"), QStringLiteral("tdisciplina"),
                            QStringLiteral("codigo"), QStringLiteral("disciplina"));
    tQuadro->adicionaLookup(QStringLiteral("nprofessor"), QStringLiteral("professor"), QStringLiteral("tprofessor"),
                            QStringLiteral("codigo"), QStringLiteral("professor"));
    tProfDisc = tabela(QStringLiteral("tProfDisc"), QStringLiteral("profdisc"));

    // Planning
    tPlanoAula = tabela(QStringLiteral("tPlanoAula"), QStringLiteral("tplanoaula"), QStringLiteral("id"));
    tPlanoAnual = tabela(QStringLiteral("tPlanoAnual"), QStringLiteral("tplanoanual"), QStringLiteral("id"));
    tPlanoBimestre = tabela(QStringLiteral("tPlanoBimestre"), QStringLiteral("tplanobimestre"), QStringLiteral("id"));
    for (Tabela *t : {tPlanoAula, tPlanoAnual, tPlanoBimestre}) {
        t->adicionaLookup(QStringLiteral("d_disciplina"), QStringLiteral("disciplina"), QStringLiteral("tdisciplina"),
                          QStringLiteral("codigo"), QStringLiteral("disciplina"));
        // Only the lesson plan gets this field. It reads a second column of tdisciplina through
        // the same disciplina code that d_disciplina uses.
        if (t == tPlanoAula)
            t->adicionaLookup(QStringLiteral("d_componente"), QStringLiteral("disciplina"),
                              QStringLiteral("tdisciplina"), QStringLiteral("codigo"), QStringLiteral("componente"));
        t->adicionaLookup(QStringLiteral("d_serie"), QStringLiteral("serie"), QStringLiteral("tserie"),
                          QStringLiteral("codigo"), QStringLiteral("serie"));
        // Themes are keyed by id, unlike the codigo of the other tables looked up here.
        t->adicionaLookup(QStringLiteral("d_tema"), QStringLiteral("tema"), QStringLiteral("ttemas"),
                          QStringLiteral("id"), QStringLiteral("tema"));
        t->adicionaLookup(QStringLiteral("d_professor"), QStringLiteral("professor"), QStringLiteral("tprofessor"),
                          QStringLiteral("codigo"), QStringLiteral("professor"));
    }
    tTemas = tabela(QStringLiteral("tTemas"), QStringLiteral("ttemas"));
    tTemas->adicionaLookup(QStringLiteral("d_serie"), QStringLiteral("serie"), QStringLiteral("tserie"),
                           QStringLiteral("codigo"), QStringLiteral("serie"));
    tTemas->adicionaLookup(QStringLiteral("d_disciplina"), QStringLiteral("disciplina"), QStringLiteral("tdisciplina"),
                           QStringLiteral("codigo"), QStringLiteral("disciplina"));
    tCompeteEsp = tabela(QStringLiteral("tCompeteEsp"), QStringLiteral("tcompeteesp"));
    // In this table disciplina is matched with tareas.id, so the lookup treats it as an area and
    // not as a subject code.
    tCompeteEsp->adicionaLookup(QStringLiteral("d_area"), QStringLiteral("disciplina"), QStringLiteral("tareas"),
                                QStringLiteral("id"), QStringLiteral("area"));
    tmetodologia = tabela(QStringLiteral("tmetodologia"), QStringLiteral("tmetodologia"));
    trecursos = tabela(QStringLiteral("trecursos"), QStringLiteral("trecursos"));
    tavaliacao = tabela(QStringLiteral("tavaliacao"), QStringLiteral("tavaliacao"));
    tdistribui = tabela(QStringLiteral("tdistribui"), QStringLiteral("distribui"));

    // Details follow their masters in the order of opening
    TOcorrencia2->defineMestre(TAluno3, QStringLiteral("Codigo"), QStringLiteral("Aluno"));
    // Like TOcorrencia2, this cursor is ordered by Aluno, the field that ties it to TAluno3; its
    // sibling cursors ordered by Codigo are given no master here.
    TEntrevista2->defineMestre(TAluno3, QStringLiteral("Codigo"), QStringLiteral("Aluno"));

    // Work
    qSoma = consulta(QStringLiteral("qSoma"));
    qTotal = consulta(QStringLiteral("qTotal"));
    qBusca = consulta(QStringLiteral("qBusca"));
    // temp1 and temp2 get the same layout apart from four fields that only temp1 has: Resultado,
    // ResultadoParcial, Faltas and Localizacao. Code that serves both must not touch those four in
    // temp2.
    for (const QString &nome : {QStringLiteral("temp1"), QStringLiteral("temp2")}) {
        TabelaMemoria *m = memoria(nome);
        m->defineCampo(QStringLiteral("Codigo"), inteiro);
        m->defineAutoIncremento(QStringLiteral("Codigo"));
        m->defineCampo(QStringLiteral("Aluno"), texto);
        m->defineCampo(QStringLiteral("Aluno1"), texto);
        // Gives 14 times 5, so 70 text fields, from Disc1_1 to Disc14_5; the first number runs
        // slowest, so Disc1_5 is followed by Disc2_1.
        for (int s = 1; s <= 14; ++s)
            for (int n = 1; n <= 5; ++n)
                m->defineCampo(QStringLiteral("Disc%1_%2").arg(s).arg(n), texto);
        if (nome == QLatin1String("temp1")) {
            m->defineCampo(QStringLiteral("Resultado"), texto);
            m->defineCampo(QStringLiteral("ResultadoParcial"), texto);
            m->defineCampo(QStringLiteral("Faltas"), inteiro);
        }
        for (int d = 1; d <= 3; ++d)
            m->defineCampo(QStringLiteral("dispensa0%1").arg(d), texto);
        if (nome == QLatin1String("temp1"))
            m->defineCampo(QStringLiteral("Localizacao"), texto);
        m->defineOrdem(QStringLiteral("Aluno1"));
        (nome == QLatin1String("temp1") ? temp1 : temp2) = m;
    }

    // Edit refused because another workstation holds the row
    for (Tabela *t : {TAluno, TTurma, TDisciplina, TRecibo, TItemTurma, TNota, TConteudoProg, tTurmaAno})
        t->OnEditError = [](Dataset &, QString &mensagem) { mensagem = MensagemEdicao(); };

    // the fields the subsystems declare from their own folders (a copy: an installer may add another)
    const auto lista = instaladores();
    // Run last, when the cursors above exist, in the order the subsystems first registered. An
    // installer must work on the module passed to it and not on the global Dm_Base, which this
    // constructor has not set.
    for (const auto &i : lista)
        i.second(*this);
}

TDm_Base::~TDm_Base()
{
    // the module's end disconnects the shared connection
    for (Dataset *d : datasets())
        d->Close();
    // false asks for the connection without opening it; a name Qt does not know returns an invalid
    // object, which is skipped. The datasets are closed first because they still use this
    // connection.
    QSqlDatabase db = QSqlDatabase::database(conexao(), false);
    if (db.isValid())
        db.close();
    // A module that the global pointer does not name leaves it alone, so destroying a second one
    // does not take the first away.
    if (Dm_Base == this)
        Dm_Base = nullptr;
}

// Takes the number from the counter at once, so each successful call uses one up. A record that is
// then cancelled leaves a gap in the codes.
QString TDm_Base::ProximoCodigo(Contador contador, QString *erro) const
{
    return TomaCodigo(conexao(), contador, erro);
}

void TDm_Base::AnoBaseMudou()
{
    // Turma is calculated for the working year, so open student cursors must be read again to show
    // the new one. A cursor in edit or insert is passed over, as reloading could lose what is
    // being typed; it keeps the old year's class until its next refresh.
    for (Tabela *t : {TAluno, TAluno1, TAluno2, TAluno3})
        if (t->Active() && t->State() == Dataset::Navegando)
            t->Refresh();
}
