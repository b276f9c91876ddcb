// Cost of the individual record sheets of a class.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// The sheets of a class of 40 students with 16 subjects each (a class of this benchmark's own,
// added to the kept schools of 1,000 students and of 50,000) to one PDF: the students, grade rows,
// curricula, subjects, council decisions and each student's year result read, the sheets laid out
// and written; against a raw read of the same rows (the class's enrolments, grade rows, council
// decisions and status rows, one plain SELECT each) drawn into the same layout and PDF (goal <= 1.5
// at both sizes), with the growth exponent between the sizes (the class does not grow: goal about
// 0) and the pages per second. The statements the sheets send must not grow with the school.

#include "ApoioBench.h"
#include "Comando.h"
#include "DadosNotas.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "FichaIndividual.h"
#include "Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int AlunosDaTurma = 40;
const QString Turma = QStringLiteral("900001");

// The class 900001 of the working year with the school's 12 subjects and 4 of its own
// (900001..900004) in its curriculum; students 900001..900040 enrolled in it, each with a grade row
// per subject (four periods of marks and absences), a status row (one in 10 transferred) and, one
// in 20, a council decision.
void povoa(const BancoTeste &b)
{
    const QString ano = QString::number(EscolaBench::ano());
    const QString nossos = QStringLiteral(" between '900001' and '900040'");
    executa(b, {
        QStringLiteral("delete from tnota where Aluno") + nossos,
        QStringLiteral("delete from tmatricula1 where Aluno") + nossos,
        QStringLiteral("delete from tsituacao where Aluno") + nossos,
        QStringLiteral("delete from tconceitos where Aluno") + nossos,
        QStringLiteral("delete from taluno where Codigo") + nossos,
        QStringLiteral("delete from titemturma where Turma = '900001'"),
        QStringLiteral("delete from tturmaano where turma = '900001'"),
        QStringLiteral("delete from tturma where Codigo = '900001'"),
        QStringLiteral("delete from tdisciplina where Codigo between '900001' and '900004'"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) select 900000 + seq, "
                       "concat('COMPONENTE CURRICULAR ', seq), concat('CC', seq), 'S', char(76 + seq) from seq_1_to_4"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values "
                       "('900001', '9º ANO DAS FICHAS', '01', '9F', '009')"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) values (%1, '900001', 'Manhã')").arg(ano),
        QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1) select '900001', Codigo, Disciplina "
                       "from tdisciplina where Codigo <= '000012' or Codigo between '900001' and '900004'"),
        QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Pai, Mae, Naturalidade, Endereco, Bairro, Cidade) "
                       "select 900000 + seq, %1, makedate(2012, seq), 'PAI DO ALUNO', 'MÃE DO ALUNO', 'RECIFE', "
                       "concat('RUA DAS ACÁCIAS, ', seq), 'CENTRO', 'VILA NOVA' from seq_1_to_40")
            .arg(EscolaBench::nomeSql(QStringLiteral("seq"))),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, Serie, Grau, Ativo) select Codigo, "
                       "Aluno, '900001', '9º ANO DAS FICHAS', %1, '009', '01', 'A' from taluno where Codigo")
                .arg(ano)
            + nossos,
        QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Serie, Grau, Diciplina, Diciplina1, "
                       "Sequencia, Nota1, Nota2, Nota3, Nota4, CH1, CH2, CH3, CH4, F1, F2, F3, F4) select %1, a.Codigo, "
                       "a.Aluno, '900001', '9º ANO DAS FICHAS', '009', '01', d.Codigo, d.Disciplina, d.Sequencia, "
                       "3 + (a.Codigo + d.Codigo) % 7, 4 + a.Codigo % 6, 5 + d.Codigo % 5, 6, 40, 40, 40, 40, "
                       "a.Codigo % 3, d.Codigo % 4, 1, 0 from taluno a, titemturma i join tdisciplina d on "
                       "d.Codigo = i.Disciplina where i.Turma = '900001' and a.Codigo")
                .arg(ano)
            + nossos,
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) select Codigo, %1, makedate(%1, 40), "
                       "if(Codigo % 10 = 0, 'T', 'A') from taluno where Codigo")
                .arg(ano)
            + nossos,
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) select %1, Codigo, '000001', "
                       "'APR', 5 from taluno where Codigo % 20 = 0 and Codigo")
                .arg(ano)
            + nossos,
    });
}

OpcoesFicha opcoes()
{
    OpcoesFicha o;
    o.ano = EscolaBench::ano();
    o.turma = Turma;
    o.descricaoTurma = QStringLiteral("9º ANO DAS FICHAS");
    o.data = QDate(o.ano, 12, 18);
    o.anos = QStringLiteral("8º/9º anos");
    o.assinaturaDigital = true;
    return o;
}

// The sheets of the class to a PDF; milliseconds. *paginas: the pages.
double fichas(const QSqlDatabase &db, const QString &arquivo, int *paginas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    const FichasIndividuais f = FichaIndividual(db, opcoes());
    if (!f.fichas || f.fichas->documentos() != AlunosDaTurma || !f.fichas->pdf(arquivo))
        qFatal("fichas da turma: %s", qPrintable(f.mensagem));
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (paginas)
        *paginas = f.fichas->paginas();
    return ms;
}

// One decimal, "-" for none or 0.
QString marca(const QVariant &v) { return v.isNull() || v.toDouble() <= 0 ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 1); }

// The same rows read with one plain SELECT each (enrolments with the students' columns, grade
// rows, council decisions, status rows) and drawn into the same layout and PDF: the marks as
// they are, the average of the four periods as final average, the council mark over it, the
// result from the status; milliseconds.
double leituraEDesenho(const QSqlDatabase &db, const QString &arquivo)
{
    const OpcoesFicha o = opcoes();
    const Valores v{{QStringLiteral("t"), Turma}, {QStringLiteral("a"), o.ano}};
    const QString daTurma = QStringLiteral(" and Aluno in (select Aluno from tmatricula1 where Turma = :t and Ano = :a)");
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    const QList<QVariantMap> alunos =
        linhas(db,
               QStringLiteral("select a.Codigo, a.Aluno, a.Endereco, a.Bairro, a.Cidade, a.foto, a.Naturalidade, a.Pai, "
                              "a.Mae, a.DataNasc from taluno a join tmatricula1 m on a.Codigo = m.Aluno where "
                              "m.Turma = :t and m.Ano = :a order by a.Aluno, a.Codigo"),
               v, &erro);
    const QList<QVariantMap> notas = linhas(
        db, QStringLiteral("select * from tnota where Ano = :a") + daTurma + QStringLiteral(" order by Aluno, Sequencia"), v,
        &erro);
    const QList<QVariantMap> conselhos = linhas(db, QStringLiteral("select * from tconceitos where Ano = :a") + daTurma, v, &erro);
    const QList<QVariantMap> situacoes = linhas(db, QStringLiteral("select * from tsituacao where Ano = :a") + daTurma, v, &erro);
    if (!erro.isEmpty() || alunos.size() != AlunosDaTurma || notas.isEmpty())
        qFatal("leitura direta: %s", qPrintable(erro));
    QHash<QString, QList<QVariantMap>> porAluno;
    for (const QVariantMap &n : notas) {
        QVariantMap m{{QStringLiteral("Diciplina1"), n.value(QStringLiteral("Diciplina1"))}};
        double soma = 0;
        int faltas = 0;
        for (int k = 1; k <= 5; ++k) {
            const QVariant nota = n.value(QStringLiteral("Nota%1").arg(k));
            m.insert(QStringLiteral("Nota%1").arg(k), marca(nota));
            m.insert(QStringLiteral("F%1").arg(k), n.value(QStringLiteral("F%1").arg(k)).toString());
            soma += nota.toDouble();
            faltas += n.value(QStringLiteral("F%1").arg(k)).toInt();
        }
        m.insert(QStringLiteral("ProvaFinal"), marca(n.value(QStringLiteral("ProvaFinal"))));
        m.insert(QStringLiteral("MediaFinal"), marca(soma / 4));
        m.insert(QStringLiteral("Faltas"), QString::number(faltas));
        porAluno[n.value(QStringLiteral("Aluno")).toString()] << m;
    }
    QHash<QString, QString> conselho, situacao;
    for (const QVariantMap &c : conselhos)
        conselho.insert(c.value(QStringLiteral("Aluno")).toString(), marca(c.value(QStringLiteral("Conceito1"))));
    for (const QVariantMap &s : situacoes)
        situacao.insert(s.value(QStringLiteral("Aluno")).toString(), s.value(QStringLiteral("Ativo")).toString());
    const EscolaFicha escola = EscolaDaFicha(db, o);
    LoteRelatorios lote(QStringLiteral("Ficha Individual"));
    for (const QVariantMap &a : alunos) {
        const QString codigo = a.value(QStringLiteral("Codigo")).toString();
        FolhaFicha f;
        f.aluno = a;
        f.turma1 = QStringLiteral("9º ANO DAS FICHAS");
        f.notas = porAluno.value(codigo);
        if (conselho.contains(codigo))
            f.notas.first().insert(QStringLiteral("MediaFinal"), conselho.value(codigo));
        f.situacao = situacao.value(codigo) == QLatin1String("T") ? QStringLiteral("TRANSFERIDO(A)")
                                                                   : QStringLiteral("APROVADO(A)");
        lote.adiciona(TF_Certificado2(o, escola, f));
    }
    if (!lote.pdf(arquivo))
        qFatal("pdf");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fichas.pdf")), base = dir.filePath(QStringLiteral("base.pdf"));

    Escala escala(QStringLiteral("fichas individuais de uma turma de 40 alunos x 16 disciplinas (PDF) / leitura direta "
                                 "das mesmas linhas desenhada no mesmo relatório"),
                  1.5);
    escala.expoenteMaximo(0.15);
    QList<qint64> enviados;
    for (const int alunos : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("turma das fichas individuais"), QStringLiteral("1"), povoa);
        const QSqlDatabase db = escola->db();
        escala.mede(alunos, 7, [&] { return fichas(db, pdf); }, [&] { return leituraEDesenho(db, base); });
        int paginas = 0;
        const qint64 antes = comandos(db);
        fichas(db, pdf, &paginas);
        enviados << comandos(db) - antes - 1;
        const double ms = escala.pontos().last().medida;
        std::printf("    %d páginas, %.1f páginas por segundo; comandos das fichas: %lld\n", paginas,
                    paginas / (ms / 1000.0), static_cast<long long>(enviados.last()));
    }
    Bench::veredicto(QStringLiteral("comandos das fichas iguais com 1.000 e 50.000 alunos"),
                     enviados.size() == 2 && enviados[0] == enviados[1]);
    return Bench::resumo();
}
