/*
 * Turns the 2020 and 2021 rows of tdiagnostico into period marks of tnota. The matching rows are
 * first read into memory and their partial marks summed; then one transaction looks up the
 * student, class and subject data that tnota repeats, and inserts or updates one grade row per
 * source row. Any failure returns -1 before the commit. The group box below only gathers the
 * filters: its read-only fields are filled by the search dialog, and its button hands them, with
 * the chosen period, to that function.
 */
#include "RegistraNotasDiagnostico.h"

#include "Banco.h"
#include "Consulta.h"
#include "GravaColunas.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "Transacao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

int RegistraNotasDiagnostico(const QString &conexao, const QString &turma, const QString &disciplina,
                             const QString &professor, int bimestre, QString *erro)
{
    QSqlDatabase db = QSqlDatabase::database(conexao);

    // The columns are read by position further down: 0 to 3 identify the row, 4 to 8 are the
    // partial marks that are summed, 9 is provao. A new or moved column means changing those
    // indexes too.
    QString sql = QStringLiteral("select aluno, disciplina, ano, bimestre, entregaativ, trabalho, prova, teste, "
                                 "atividade, provao from tdiagnostico where ano in (2020, 2021)");
    // Each condition is added together with its placeholder, and the binding below repeats the
    // same test. A period outside 1 to 5, such as 0 for "Geral", adds no condition and takes every
    // period.
    if (bimestre >= 1 && bimestre <= 5)
        sql += QStringLiteral(" and bimestre = :bimestre");
    if (!disciplina.isEmpty())
        sql += QStringLiteral(" and disciplina = :disciplina");
    if (!professor.isEmpty())
        sql += QStringLiteral(" and professor = :professor");
    if (!turma.isEmpty())
        sql += QStringLiteral(" and aluno in (select Aluno from tmatricula1 where Turma = :turma and Ano in (2020, 2021))");
    // The order decides which row wins when two share student, subject, year and period: both
    // write the same NotaN column, so the sum of the higher id is the one that stays.
    sql += QStringLiteral(" order by id");

    struct Linha
    {
        QString aluno, disciplina;
        int ano, bimestre;
        double nota;
        QVariant provao;
    };
    QList<Linha> linhas;
    {
        // The inner block ends this query before the transaction opens; the writing loop works
        // from the list alone.
        QSqlQuery q(db);
        q.prepare(sql);
        // The text of the query is tested instead of the range, so the value is bound exactly when
        // the placeholder is there.
        if (sql.contains(QLatin1String(":bimestre")))
            q.bindValue(QStringLiteral(":bimestre"), bimestre);
        if (!disciplina.isEmpty())
            q.bindValue(QStringLiteral(":disciplina"), disciplina);
        if (!professor.isEmpty())
            q.bindValue(QStringLiteral(":professor"), professor);
        if (!turma.isEmpty())
            q.bindValue(QStringLiteral(":turma"), turma);
        if (!q.exec()) {
            if (erro)
                *erro = MensagemBanco(q.lastError());
            return -1;
        }
        while (q.next()) {
            double soma = 0;
            // A null part adds nothing, so 2.5, null, 3, 1.25, null gives 6.75, and a row with all
            // five null gives 0. The provao in column 9 stays out of the sum because it goes to a
            // column of its own.
            for (int i = 4; i <= 8; ++i)
                if (!q.value(i).isNull())
                    soma += q.value(i).toDouble();
            linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                           Numeros::arredonda(soma, 4), q.value(9)});
        }
    }

    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return -1;
    }
    // Runs one select and copies its first row into r, keyed by column name. A select that finds
    // nothing leaves r empty with ok true, while a database failure sets ok false and fills erro;
    // the caller can so tell "not found" from "failed".
    auto um = [&](const QString &s, const QVariantMap &p, QVariantMap *r, bool *ok) {
        QSqlQuery q(db);
        q.prepare(s);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.bindValue(it.key(), it.value());
        *ok = q.exec();
        if (!*ok) {
            if (erro)
                *erro = MensagemBanco(q.lastError());
            return;
        }
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r->insert(q.record().fieldName(i), q.value(i));
    };
    int gravadas = 0;
    // The lookups run as a chain: once one fails the following ones are skipped, and the single
    // test after them leaves with the message that um has already stored.
    for (const Linha &l : std::as_const(linhas)) {
        bool ok = true;
        QVariantMap nome, mat, classe, materia, nota;
        um(QStringLiteral("select Aluno from taluno where Codigo = :a"), {{":a", l.aluno}}, &nome, &ok);
        // The class comes from the student's enrolment in the year of the mark. With several
        // enrolments in that year, the one with the lowest Codigo is taken.
        if (ok)
            um(QStringLiteral("select Turma from tmatricula1 where Aluno = :a and Ano = :ano order by Codigo limit 1"),
               {{":a", l.aluno}, {":ano", l.ano}}, &mat, &ok);
        const QString codTurma = mat.value(QStringLiteral("Turma")).toString();
        if (ok)
            um(QStringLiteral("select Descricao, Serie, Grau, Turma from tturma where Codigo = :t"), {{":t", codTurma}},
               &classe, &ok);
        if (ok)
            um(QStringLiteral("select Disciplina, Sequencia from tdisciplina where Codigo = :d"),
               {{":d", l.disciplina}}, &materia, &ok);
        // This lookup chooses between insert and update. It runs inside the transaction on the
        // same connection, so it also finds a row inserted a moment ago: the first period of a
        // subject creates the row and the second one updates it. "Diciplina" is how the column is
        // spelt in tnota.
        if (ok)
            um(QStringLiteral("select Codigo from tnota where Ano = :ano and Aluno = :a and Diciplina = :d "
                              "order by Codigo limit 1"),
               {{":ano", l.ano}, {":a", l.aluno}, {":d", l.disciplina}}, &nota, &ok);
        if (!ok)
            return -1;
        // The keys are column names of tnota. Names, grade and sequence are copied from the
        // lookups next to their codes, and a student without an enrolment gets a null Turma
        // instead of an empty text.
        QVariantMap v{{QStringLiteral("Ano"), l.ano},
                      {QStringLiteral("Aluno"), l.aluno},
                      {QStringLiteral("Diciplina"), l.disciplina},
                      {QStringLiteral("Turma"), codTurma.isEmpty() ? QVariant() : QVariant(codTurma)},
                      {QStringLiteral("Turma1"), classe.value(QStringLiteral("Turma"))},
                      {QStringLiteral("Serie"), classe.value(QStringLiteral("Serie"))},
                      {QStringLiteral("Grau"), classe.value(QStringLiteral("Grau"))},
                      {QStringLiteral("Diciplina1"), materia.value(QStringLiteral("Disciplina"))},
                      {QStringLiteral("Aluno1"), nome.value(QStringLiteral("Aluno"))},
                      {QStringLiteral("Sequencia"), materia.value(QStringLiteral("Sequencia"))}};
        // The period selects the column: 3 gives Nota3. The other period columns are not in the
        // map, so marks from other periods are not passed on to the update. A period outside 1 to
        // 5 writes no NotaN at all.
        if (l.bimestre >= 1 && l.bimestre <= 5)
            v.insert(QStringLiteral("Nota%1").arg(l.bimestre), l.nota);
        // A null provao stays out of the map, so no empty value is passed for ProvaFinal.
        if (!l.provao.isNull())
            v.insert(QStringLiteral("ProvaFinal"), l.provao.toDouble());
        QString e;
        // An empty map means that the student has no grade row for this year and subject.
        const bool gravou = nota.isEmpty()
                                ? InsereColunas(db, QStringLiteral("tnota"), v, &e)
                                : AtualizaColunas(db, QStringLiteral("tnota"), QStringLiteral("Codigo"),
                                                  nota.value(QStringLiteral("Codigo")), v, &e);
        if (!gravou) {
            if (erro)
                *erro = e;
            return -1;
        }
        // Counts writes, not distinct rows: two periods of the same student and subject add 2
        // although they end in one grade row.
        ++gravadas;
    }
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return -1;
    }
    return gravadas;
}

// ---- the group of the settings window ----

TRegistraNotasDiagnostico::TRegistraNotasDiagnostico(const QString &conexao, QWidget *pai)
    : QGroupBox(QStringLiteral("REGISTRA NOTAS DIAGNÓSTICO EM NOTAS GERAL - anos 2020/2021"), pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("GrupoNotasDiagnostico"));
    auto *gn = new QGridLayout(this);
    // Builds one line of the form: label, read-only field and "..." button. The field is passed as
    // a reference to the member pointer, so the call itself sets EditTurma, EditDisciplina or
    // EditProfessor. The button's object name is "Busca" plus the field's, as in BuscaEditTurma.
    auto busca = [&](const QString &rotulo, QLineEdit *&e, const QString &nome, void (TRegistraNotasDiagnostico::*f)(),
                     int linha) {
        e = new QLineEdit(this);
        e->setObjectName(nome);
        // Codes enter only through the search dialog or EscolheDisciplina, never by typing.
        e->setReadOnly(true);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(e);
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Busca") + nome);
        b->setText(QStringLiteral("..."));
        connect(b, &QToolButton::clicked, this, f);
        gn->addWidget(r, linha, 0);
        gn->addWidget(e, linha, 1);
        gn->addWidget(b, linha, 2);
    };
    busca(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), EditTurma, QStringLiteral("EditTurma"),
          &TRegistraNotasDiagnostico::BuscaTurmaClick, 0);
    busca(QStringLiteral("Selecione a Disciplina"), EditDisciplina, QStringLiteral("EditDisciplina"),
          &TRegistraNotasDiagnostico::BuscaDisciplinaClick, 1);
    busca(QStringLiteral("Professor"), EditProfessor, QStringLiteral("EditProfessor"),
          &TRegistraNotasDiagnostico::BuscaProfessorClick, 2);
    auto *periodo = new QGroupBox(this);
    auto *hp = new QHBoxLayout(periodo);
    RadioGroupBimestre = new QButtonGroup(this);
    const char *const nomes[] = {"Geral", "1º", "2º", "3º", "4º", "5º"};
    for (int k = 0; k < 6; ++k) {
        auto *r = new QRadioButton(QString::fromUtf8(nomes[k]), periodo);
        r->setObjectName(QStringLiteral("Bimestre%1").arg(k));
        // The button id is the period number itself, so checkedId can go to the transfer without
        // conversion.
        RadioGroupBimestre->addButton(r, k);
        hp->addWidget(r);
    }
    RadioGroupBimestre->button(0)->setChecked(true);
    gn->addWidget(periodo, 3, 0, 1, 3);
    BitBtn2 = new QPushButton(QStringLiteral("Registra Notas Diagnóstico p/ Notas Geral"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without this, Enter elsewhere in a dialog could press the button and start the transfer.
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TRegistraNotasDiagnostico::BitBtn2Click);
    gn->addWidget(BitBtn2, 4, 0, 1, 3);
}

void TRegistraNotasDiagnostico::BuscaTurmaClick()
{
    // An empty answer from the dialog keeps the earlier choice. The same holds for the other two
    // searches.
    const QString c = AbreConsulta({.modo = ModoConsulta::TurmasDoAno});
    if (!c.isEmpty())
        EditTurma->setText(c);
}

void TRegistraNotasDiagnostico::BuscaDisciplinaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::Disciplinas, .turma = EditTurma->text()});
    if (!c.isEmpty())
        EscolheDisciplina(c);
}

void TRegistraNotasDiagnostico::BuscaProfessorClick()
{
    // The class and subject already chosen are handed over as filters for the list of teachers.
    const QString c = AbreConsulta(
        {.modo = ModoConsulta::Professores, .turmaFiltro = EditTurma->text(), .disciplinaFiltro = EditDisciplina->text()});
    if (!c.isEmpty())
        EditProfessor->setText(c);
}

void TRegistraNotasDiagnostico::EscolheDisciplina(const QString &codigo)
{
    // The subject is set before the check, so the warning below informs but does not undo the
    // choice. Without a class there is no curriculum to check against.
    EditDisciplina->setText(codigo);
    if (EditTurma->text().isEmpty())
        return;
    QSqlQuery q(QSqlDatabase::database(m_conexao, false));
    q.prepare(QStringLiteral("select Codigo from titemturma where Turma = :turma and Disciplina = :disciplina"));
    q.bindValue(QStringLiteral(":turma"), EditTurma->text());
    q.bindValue(QStringLiteral(":disciplina"), codigo);
    // Warns only when the query ran and found no row; a database error does not pass for a missing
    // subject.
    if (q.exec() && !q.next())
        Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
}

void TRegistraNotasDiagnostico::BitBtn2Click()
{
    QString erro;
    // checkedId gives -1 when no button is checked; qMax turns that into 0, which means all
    // periods.
    const int n = RegistraNotasDiagnostico(m_conexao, EditTurma->text(), EditDisciplina->text(), EditProfessor->text(),
                                           qMax(0, RadioGroupBimestre->checkedId()), &erro);
    // Only a negative result is an error. Zero means that no source row matched the filters.
    if (n < 0)
        Mensagens::erro(QStringLiteral("As notas não foram registradas (nenhuma nota foi alterada).\n") + erro, this);
}
