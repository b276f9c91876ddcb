// Costs of the grade book's calculated fields and of the grade-book processing.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// 1. Reading 50,000 grade rows with their calculated fields (document and entry variants),
//    against reading the same rows raw through the same cursor without them (goal <= 2).
// 2. Processing the curricula of 30 classes x 35 students x 12 subjects (12,600 grade rows
//    created), against one raw multi-row insert of the same rows (goal <= 3).
// 3. Recounting the absences of a class of 35 students over 200 school days from the roll
//    call, against one aggregate query of the same counts (goal <= 3).
// 4. Processing the curricula of every class of a school with five earlier years of grade rows
//    (the schools of 3,000 and 12,000 students of EscolaBench.h, the working year's grade rows
//    removed first), against a raw multi-row insert of the same rows (goal <= 3 at both sizes).
//    It runs inside a transaction rolled back at the end: the kept schools stay as they were.
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "CamposNotaDataset.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "FaltasNotas.h"
#include "ProcessaGrade.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

// 50,000 grade rows of 2023: 4,167 students x 12 subjects, some council decisions and exemptions.
void povoaNotas(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01')"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) "
                       "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), if(seq % 4 = 0, 'N', 'S'), char(64 + seq) "
                       "from seq_1_to_12"),
        QStringLiteral("insert into taluno (Codigo, Aluno, Dispensa01) select lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                       "if(seq % 20 = 0, '000003', null) from seq_1_to_4167"),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Sequencia, Nota1, Nota2, Nota3, Nota4, ProvaFinal, "
                       "F1, F2, CH1, CH2) select 2023, lpad(seq div 12 + 1, 6, '0'), lpad(seq div 420 + 1, 6, '0'), "
                       "lpad(seq % 12 + 1, 6, '0'), char(65 + seq % 12), (seq % 100) / 10, (seq % 77) / 8, "
                       "if(seq % 3 = 0, null, (seq % 51) / 5), (seq % 91) / 9.1, if(seq % 9 = 0, seq % 10, null), "
                       "seq % 4, seq % 3, 40, 40 from seq_0_to_49999"),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                       "select 2023, lpad(seq, 6, '0'), '000001', 'APR', 5 from seq_1_to_4167 where seq % 50 = 0"),
    });
}

// Reads every row of a cursor on tnota with the fields a grid shows; milliseconds.
double leNotas(const QString &con, std::optional<VarianteNota> variante)
{
    Tabela t(con, QStringLiteral("tnota"));
    if (variante)
        InstalaCamposNota(t, *variante);
    QElapsedTimer relogio;
    relogio.start();
    if (!t.Open())
        qFatal("%s", qPrintable(t.UltimoErro()));
    qint64 n = 0;
    double soma = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        for (const char *c : {"Nota1", "Nota2", "Nota3", "Nota4", "Nota5", "ProvaFinal", "MediaParcial", "MediaFinal"})
            soma += t.FieldByName(QString::fromLatin1(c)).AsFloat();
        n += t.FieldByName(QStringLiteral("Resultado")).AsString().size();
        ++n;
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (n < 50000)
        qFatal("linhas lidas: %lld", n);
    Q_UNUSED(soma);
    return ms;
}

// 30 classes of 35 students, 12 subjects in every curriculum.
void povoaTurmas(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) "
                       "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), 'S', char(64 + seq) from seq_1_to_12"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma, Serie, Grau) "
                       "select lpad(seq, 6, '0'), concat(seq, 'º ANO'), concat('T', seq), '001', '01' from seq_1_to_30"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select 2023, lpad(seq, 6, '0'), 'Manhã' from seq_1_to_30"),
        QStringLiteral("insert into titemturma (Turma, Disciplina) select lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0') "
                       "from seq_1_to_30 t, seq_1_to_12 d"),
        QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', seq) from seq_1_to_1050"),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) "
                       "select lpad(seq, 6, '0'), lpad((seq - 1) div 35 + 1, 6, '0'), 2023 from seq_1_to_1050"),
    });
}

double processaTodas(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    for (int t = 1; t <= 30; ++t) {
        const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, QString::number(t).rightJustified(6, u'0'));
        if (r.situacao != ResultadoProcessamento::Concluido)
            qFatal("%s %s", qPrintable(r.mensagem), qPrintable(r.erro));
    }
    return relogio.nsecsElapsed() / 1e6;
}

// The same 12,600 rows with their copies in multi-row inserts of 1,000 rows.
double insereDireto(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase db = b.db();
    db.transaction();
    const int total = 1050 * 12, porComando = 1000;
    for (int ini = 0; ini < total; ini += porComando) {
        const int n = std::min(porComando, total - ini);
        QString sql = QStringLiteral("insert into tnota (ano, aluno, turma, diciplina, Aluno1, Turma1, Serie, Grau, "
                                     "Diciplina1, Sequencia) values ");
        for (int i = 0; i < n; ++i)
            sql += (i ? QStringLiteral(",") : QString()) + QStringLiteral("(?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery q(db);
        q.prepare(sql);
        for (int i = 0; i < n; ++i) {
            const int k = ini + i, aluno = k / 12 + 1, disc = k % 12 + 1, turma = (aluno - 1) / 35 + 1;
            q.addBindValue(2023);
            q.addBindValue(QString::number(aluno).rightJustified(6, u'0'));
            q.addBindValue(QString::number(turma).rightJustified(6, u'0'));
            q.addBindValue(QString::number(disc).rightJustified(6, u'0'));
            q.addBindValue(QStringLiteral("ALUNO %1").arg(aluno));
            q.addBindValue(QStringLiteral("T%1").arg(turma));
            q.addBindValue(QStringLiteral("001"));
            q.addBindValue(QStringLiteral("01"));
            q.addBindValue(QStringLiteral("DISCIPLINA %1").arg(disc));
            q.addBindValue(QString(QChar(u'A' + disc - 1)));
        }
        if (!q.exec())
            qFatal("insert direto falhou");
    }
    db.commit();
    return relogio.nsecsElapsed() / 1e6;
}

// A class of 35 students, 12 subjects, a roll call of 200 school days with 3 subjects a day.
void povoaChamada(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("update tempresa set tipofalta = 'C', Un1DE = '2023-02-01', Un1AT = '2023-04-30', "
                       "Un2DE = '2023-05-01', Un2AT = '2023-07-31', Un3DE = '2023-08-01', Un3AT = '2023-10-15', "
                       "Un4DE = '2023-10-16', Un4AT = '2023-12-31'"),
        QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '1º ANO')"),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) select lpad(seq, 6, '0'), '000001', 2023 from seq_1_to_35"),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) select 2023, lpad(a.seq, 6, '0'), '000001', "
                       "lpad(d.seq, 6, '0') from seq_1_to_35 a, seq_1_to_12 d"),
        QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1, Ch2) "
                       "select date_add('2023-02-01', interval dia.seq * 320 div 200 day), '000001', "
                       "lpad((dia.seq * 3 + aula.seq) % 12 + 1, 6, '0'), lpad(a.seq, 6, '0'), "
                       "if((a.seq + dia.seq + aula.seq) % 11 = 0, 'F', ''), if((a.seq * dia.seq) % 17 = 0, 'F', '') "
                       "from seq_0_to_199 dia, seq_0_to_2 aula, seq_1_to_35 a"),
    });
}

// "Atualiza faltas" over the year's enrolments: the class's 35 students.
double recontaTurma(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoAtualizaFaltas r = AtualizaFaltas(b.db(), 2023);
    if (!r.ok || r.alunos != 35)
        qFatal("a recontagem falhou: %s", qPrintable(r.erro));
    return relogio.nsecsElapsed() / 1e6;
}

// The same counts per student, subject and period in one aggregate query.
double contagemAgregada(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral(
        "select c.CodAluno, c.Disciplina, "
        "sum(case when c.Data between '2023-02-01' and '2023-04-30' then (c.Ch1 = 'F') + (c.Ch2 = 'F') + (c.Ch3 = 'F') + (c.Ch4 = 'F') + (c.Ch5 = 'F') end), "
        "sum(case when c.Data between '2023-05-01' and '2023-07-31' then (c.Ch1 = 'F') + (c.Ch2 = 'F') + (c.Ch3 = 'F') + (c.Ch4 = 'F') + (c.Ch5 = 'F') end), "
        "sum(case when c.Data between '2023-08-01' and '2023-10-15' then (c.Ch1 = 'F') + (c.Ch2 = 'F') + (c.Ch3 = 'F') + (c.Ch4 = 'F') + (c.Ch5 = 'F') end), "
        "sum(case when c.Data between '2023-10-16' and '2023-12-31' then (c.Ch1 = 'F') + (c.Ch2 = 'F') + (c.Ch3 = 'F') + (c.Ch4 = 'F') + (c.Ch5 = 'F') end) "
        "from chamada c join tmatricula1 m on m.Aluno = c.CodAluno and m.Ano = 2023 and m.Turma = '000001' "
        "where c.Data between '2023-02-01' and '2023-12-31' group by c.CodAluno, c.Disciplina"));
    int n = 0;
    while (q.next())
        ++n;
    if (n != 35 * 12)
        qFatal("contagem agregada: %d linhas", n);
    return relogio.nsecsElapsed() / 1e6;
}

// Every class of the school's working year processed; milliseconds. The grade rows made are
// left in 'feitas' (every column it filled, the key aside) for the raw insert.
double processaEscola(const BancoTeste &b, QList<QList<QVariant>> &feitas, QStringList &colunas)
{
    const int ano = EscolaBench::ano();
    QStringList turmas;
    {
        QSqlQuery q(b.db());
        q.exec(QStringLiteral("select turma from tturmaano where ano = %1 order by turma").arg(ano));
        while (q.next())
            turmas << q.value(0).toString();
    }
    executa(b, {QStringLiteral("delete from tnota where Ano = %1").arg(ano)});
    QElapsedTimer relogio;
    relogio.start();
    int criadas = 0;
    for (const QString &t : turmas) {
        const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), ano, t);
        if (r.situacao != ResultadoProcessamento::Concluido)
            qFatal("turma %s: %s %s", qPrintable(t), qPrintable(r.mensagem), qPrintable(r.erro));
        criadas += r.criadas;
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    feitas.clear();
    colunas.clear();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select * from tnota where Ano = %1").arg(ano));
    const QSqlRecord rec = q.record();
    QList<int> indices;
    for (int c = 0; c < rec.count(); ++c)
        if (rec.fieldName(c).compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0) {
            colunas << rec.fieldName(c);
            indices << c;
        }
    while (q.next()) {
        QList<QVariant> linha;
        for (int c : indices)
            linha << q.value(c);
        feitas << linha;
    }
    // the columns the processing left empty on every row are left to their defaults
    for (qsizetype c = colunas.size() - 1; c >= 0; --c)
        if (std::all_of(feitas.cbegin(), feitas.cend(), [c](const QList<QVariant> &l) { return l[c].isNull(); })) {
            colunas.removeAt(c);
            for (QList<QVariant> &l : feitas)
                l.removeAt(c);
        }
    if (feitas.size() != criadas || criadas == 0)
        qFatal("o processamento criou %d linhas, %lld lidas", criadas, qint64(feitas.size()));
    return ms;
}

// The same rows removed, then inserted raw in multi-row inserts of 1,000 rows; milliseconds of
// the inserts.
double insereEscola(const BancoTeste &b, const QList<QList<QVariant>> &feitas, const QStringList &colunas)
{
    executa(b, {QStringLiteral("delete from tnota where Ano = %1").arg(EscolaBench::ano())});
    QElapsedTimer relogio;
    relogio.start();
    const QString uma = u'(' + QStringList(colunas.size(), QStringLiteral("?")).join(u',') + u')';
    const qsizetype porComando = 1000;
    for (qsizetype ini = 0; ini < feitas.size(); ini += porComando) {
        const qsizetype n = std::min(porComando, feitas.size() - ini);
        QString sql = QStringLiteral("insert into tnota (") + colunas.join(u',') + QStringLiteral(") values ")
                      + QStringList(n, uma).join(u',');
        QSqlQuery q(b.db());
        q.prepare(sql);
        for (qsizetype i = 0; i < n; ++i)
            for (const QVariant &v : feitas[ini + i])
                q.addBindValue(v);
        if (!q.exec())
            qFatal("insert direto falhou");
    }
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;

    // 1. calculated fields of 50,000 grade rows
    {
        BancoTeste b;
        povoaNotas(b);
        QList<double> cru, documento, entrada;
        leNotas(b.nomeConexao(), std::nullopt);   // warms the server's caches
        for (int i = 0; i < 5; ++i) {
            cru << leNotas(b.nomeConexao(), std::nullopt);
            documento << leNotas(b.nomeConexao(), VarianteNota::DocumentoConselhoSempre);
            entrada << leNotas(b.nomeConexao(), VarianteNota::Entrada);
        }
        const double mc = mediana(cru), md = mediana(documento), me = mediana(entrada);
        std::printf("50000 linhas de notas (mediana de 5): sem cálculo %.1f ms, documento %.1f ms (razão %.2f), "
                    "entrada %.1f ms (razão %.2f) (meta <= 2)\n",
                    mc, md, md / mc, me, me / mc);
    }

    // 2. processing 30 classes x 35 students x 12 subjects
    {
        QList<double> processa, direto;
        for (int i = 0; i < 3; ++i) {
            BancoTeste b;
            povoaTurmas(b);
            processa << processaTodas(b);
            if (b.valor(QStringLiteral("select count(*) from tnota")).toInt() != 12600)
                qFatal("o processamento não criou 12600 linhas");
            executa(b, {QStringLiteral("delete from tnota")});
            direto << insereDireto(b);
        }
        const double mp = mediana(processa), mdir = mediana(direto);
        std::printf("processamento de 30 turmas x 35 alunos x 12 disciplinas (mediana de 3): %.1f ms; "
                    "insert direto das mesmas 12600 linhas %.1f ms; razão %.2f (meta <= 3)\n",
                    mp, mdir, mp / mdir);
    }

    // 3. absence recount of a class
    {
        BancoTeste b;
        povoaChamada(b);
        QList<double> reconta, agregada;
        contagemAgregada(b);
        for (int i = 0; i < 5; ++i) {
            reconta << recontaTurma(b);
            agregada << contagemAgregada(b);
        }
        const double mr = mediana(reconta), ma = mediana(agregada);
        std::printf("recontagem de faltas de 35 alunos em 200 dias letivos (mediana de 5): %.1f ms; "
                    "consulta agregada das mesmas contagens %.1f ms; razão %.2f (meta <= 3)\n",
                    mr, ma, mr / ma);
    }

    // 4. every class of a school with earlier years
    {
        Contexto().AnoBase = EscolaBench::ano();
        Escala escola(QStringLiteral("processamento da escola inteira / insert direto das mesmas linhas"), 3);
        for (const int alunos : {3000, 12000}) {
            const auto b = EscolaBench::abre(alunos);
            // everything below is undone at the end: the kept school stays as it was
            Transacao guarda(b->db());
            if (!guarda.ok())
                qFatal("%s", qPrintable(guarda.erro()));
            QList<QList<QVariant>> feitas;
            QStringList colunas;
            QList<double> processa, direto;
            for (int i = 0; i < 2; ++i) {
                processa << processaEscola(*b, feitas, colunas);
                direto << insereEscola(*b, feitas, colunas);
            }
            escola.registra(alunos, mediana(processa), mediana(direto));
        }
        Contexto().AnoBase = 2023;
    }
    return Bench::resumo();
}
