// The performance chart: the value compared for each period item, the counts per subject of
// a small class worked out by hand for every item (a subject in which nobody fails, a student
// without a grade row, two rows of one subject, a subject missing from the register, a class
// charted from its grade book), the chart's series, its picture, and the print read back.
#include "ApoioImpressao.h"
#include "ApoioNotas.h"
#include "JanelaGraficoRendimento.h"
#include "JanelaLista.h"
#include "Mensagens.h"
#include "RegistraNotas.h"
#include "RegistroJanelas.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;
using RendimentoGrafico::Linha;
using RendimentoGrafico::Periodo;

Q_DECLARE_METATYPE(Periodo)

namespace {

const QString ConexaoTeste = QStringLiteral("ADConnection");   // the search dialog reads it too

// "code abbreviation approved/failed" of each subject row, in the chart's order.
QStringList resumo(const QList<Linha> &linhas)
{
    QStringList r;
    for (const Linha &l : linhas)
        r << QStringLiteral("%1 %2 %3/%4").arg(l.CodDisciplina, l.Abreviatura).arg(l.Aprovados).arg(l.Reprovados);
    return r;
}

QList<Linha> rendimentoDaTurma(const BancoTeste &b, const QString &turma, Periodo p)
{
    bool ok = false;
    const auto alunos = RendimentoGrafico::alunos(b.db(), 2023, turma, &ok);
    if (!ok)
        return {};
    return RendimentoGrafico::rendimento(b.db(), 2023, alunos, p, 500, &ok);
}

// Pixels of exactly one colour.
int pixels(const QImage &imagem, QColor cor)
{
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixel(x, y) == cor.rgb();
    return n;
}

QBarSeries *barras(QChart *grafico)
{
    return grafico->series().size() == 1 ? qobject_cast<QBarSeries *>(grafico->series().first()) : nullptr;
}

} // namespace

class TesteGraficoRendimento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void valorComparado_data();
    void valorComparado();
    void contagens_data();
    void contagens();
    void alunosDoGrafico();
    void seriesDoGrafico();
    void imagemDoGrafico();
    void impressao();
    void janela();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteGraficoRendimento::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    QVERIFY(escola(*m_banco));
    QVERIFY(executa(
        *m_banco,
        {"insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values ('000003', '3º ANO C', '01', '3C', '003')",
         "insert into taluno (Codigo, Aluno) values ('000005', 'EVA')",
         // 1º ANO A: PORTUGUÊS, MATEMÁTICA, ARTES (nobody fails) and 000009, not in the register;
         // 2º ANO B: no curriculum; 3º ANO C: MATEMÁTICA
         "insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000003'), (2, '000001', '000001'), "
         "(3, '000001', '000002'), (4, '000001', '000009'), (5, '000003', '000001')",
         "insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) values "
         "(1, '000003', 'CARLA', '000001', '1º ANO A', 2023), (2, '000001', 'ANA', '000001', '1º ANO A', 2023), "
         "(3, '000002', 'BRUNO', '000001', '1º ANO A', 2023), (4, '000004', 'DANIEL', '000002', '2º ANO B', 2023), "
         "(5, '000004', 'DANIEL', '000003', '3º ANO C', 2022)",
         // ANA: MATEMÁTICA 4, 8; PORTUGUÊS 10, 0, 0, 0, 0; ARTES all 0; a MATEMÁTICA row of 2022
         // BRUNO: two MATEMÁTICA rows, all 6 and all 2; no PORTUGUÊS row
         // CARLA: MATEMÁTICA 5, 5, 5, 5, 4.96; PORTUGUÊS 5, 5, 5, 5, 4.99; 000009 all 7
         // EVA, not enrolled, in 3º ANO C's grade book: MATEMÁTICA all 9 and a PORTUGUÊS row
         "insert into tnota (Codigo, Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) "
         "values "
         "(1, 2023, '000001', 'ANA', '000001', '1º ANO A', '000001', 4, 8, null, null, null), "
         "(2, 2023, '000001', 'ANA', '000001', '1º ANO A', '000003', 10, 0, 0, 0, 0), "
         "(3, 2023, '000001', 'ANA', '000001', '1º ANO A', '000002', 0, 0, 0, 0, 0), "
         "(4, 2022, '000001', 'ANA', '000001', '1º ANO A', '000001', 0, 0, 0, 0, 0), "
         "(5, 2023, '000002', 'BRUNO', '000001', '1º ANO A', '000001', 6, 6, 6, 6, 6), "
         "(6, 2023, '000002', 'BRUNO', '000001', '1º ANO A', '000001', 2, 2, 2, 2, 2), "
         "(7, 2023, '000003', 'CARLA', '000001', '1º ANO A', '000001', 5, 5, 5, 5, 4.96), "
         "(8, 2023, '000003', 'CARLA', '000001', '1º ANO A', '000003', 5, 5, 5, 5, 4.99), "
         "(9, 2023, '000003', 'CARLA', '000001', '1º ANO A', '000009', 7, 7, 7, 7, 7), "
         "(10, 2023, '000005', 'EVA', '000003', '3º ANO C', '000001', 9, 9, 9, 9, 9), "
         "(11, 2023, '000005', 'EVA', '000003', '3º ANO C', '000003', 1, 1, 1, 1, 1)"}));
}

void TesteGraficoRendimento::cleanupTestCase()
{
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteGraficoRendimento::valorComparado_data()
{
    QTest::addColumn<QVariantList>("notas");
    QTest::addColumn<QList<int>>("esperado");   // items 1 to 5 and Todas, hundredths
    const QVariant nula;
    QTest::newRow("10 e zeros") << QVariantList{10, 0, 0, 0, 0} << QList<int>{1000, 500, 333, 250, 200, 457};
    QTest::newRow("nulas contam 0") << QVariantList{4, 8, nula, nula, nula} << QList<int>{400, 600, 400, 300, 240, 388};
    // 24.99 / 5 = 4.998 and 24.96 / 5 = 4.992, each on two decimals
    QTest::newRow("arredonda para cima") << QVariantList{5, 5, 5, 5, 4.99} << QList<int>{500, 500, 500, 500, 500, 500};
    QTest::newRow("arredonda para baixo") << QVariantList{5, 5, 5, 5, 4.96} << QList<int>{500, 500, 500, 500, 499, 500};
    QTest::newRow("sem notas") << QVariantList{nula, nula, nula, nula, nula} << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("só a última") << QVariantList{0, 0, 0, 0, 10} << QList<int>{0, 0, 0, 0, 200, 40};
}

void TesteGraficoRendimento::valorComparado()
{
    QFETCH(QVariantList, notas);
    QFETCH(QList<int>, esperado);
    std::array<std::optional<int>, 5> n;
    for (int k = 0; k < 5; ++k)
        if (!notas[k].isNull())
            n[size_t(k)] = int(std::lround(notas[k].toDouble() * 100));
    QList<int> r;
    for (int i = 0; i < RendimentoGrafico::QtdePeriodos; ++i)
        r << RendimentoGrafico::valorComparado(n, Periodo(i));
    QCOMPARE(r, esperado);
}

void TesteGraficoRendimento::contagens_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<Periodo>("periodo");
    QTest::addColumn<QStringList>("esperado");
    // 000009 has no letter and comes first. ARTES: the 3 students of the chart, whatever the
    // marks and with BRUNO's row missing. MATEMÁTICA: ANA's row and BRUNO's two.
    QTest::newRow("1ª unidade") << "000001" << Periodo::Unidade1
                                // MAT: ANA 4 below, BRUNO 6 and 2, CARLA 5 at; POR: ANA 10, CARLA 5
                                << QStringList{"000009  1/0", "000001 MAT 2/2", "000002 ART 3/0", "000003 POR 2/0"};
    QTest::newRow("2ª unidade") << "000001" << Periodo::Unidade2
                                // MAT: ANA 6; POR: ANA 5, at the mark
                                << QStringList{"000009  1/0", "000001 MAT 3/1", "000002 ART 3/0", "000003 POR 2/0"};
    QTest::newRow("3ª unidade") << "000001" << Periodo::Unidade3
                                // MAT: ANA 4; POR: ANA 3.33
                                << QStringList{"000009  1/0", "000001 MAT 2/2", "000002 ART 3/0", "000003 POR 1/1"};
    QTest::newRow("4ª unidade") << "000001" << Periodo::Unidade4
                                // MAT: ANA 3; POR: ANA 2.5
                                << QStringList{"000009  1/0", "000001 MAT 2/2", "000002 ART 3/0", "000003 POR 1/1"};
    QTest::newRow("5ª unidade") << "000001" << Periodo::Unidade5
                                // MAT: ANA 2.4, CARLA 4.99 below; POR: CARLA 4.998 is 5.00
                                << QStringList{"000009  1/0", "000001 MAT 1/3", "000002 ART 3/0", "000003 POR 1/1"};
    QTest::newRow("todas") << "000001" << Periodo::Todas
                           // MAT: ANA 3.88 below, CARLA 4.9984 at; POR: ANA 4.57 below, CARLA 4.9996 at
                           << QStringList{"000009  1/0", "000001 MAT 2/2", "000002 ART 3/0", "000003 POR 1/1"};
    // no enrolment of the year: EVA from the grade book, once, in the class's one subject
    QTest::newRow("pelo diário") << "000003" << Periodo::Unidade1 << QStringList{"000001 MAT 1/0"};
    QTest::newRow("sem grade curricular") << "000002" << Periodo::Todas << QStringList{};
    QTest::newRow("turma sem alunos") << "000004" << Periodo::Todas << QStringList{};
}

void TesteGraficoRendimento::contagens()
{
    QFETCH(QString, turma);
    QFETCH(Periodo, periodo);
    QFETCH(QStringList, esperado);
    QCOMPARE(resumo(rendimentoDaTurma(*m_banco, turma, periodo)), esperado);
}

void TesteGraficoRendimento::alunosDoGrafico()
{
    QStringList r;
    for (const char *turma : {"000001", "000003", "000004"}) {
        bool ok = false;
        QStringList nomes;
        for (const RendimentoGrafico::Aluno &a : RendimentoGrafico::alunos(m_banco->db(), 2023, turma, &ok))
            nomes << QStringLiteral("%1 %2 %3 %4").arg(a.Aluno, a.Aluno1, a.Turma1).arg(a.Ano);
        QVERIFY(ok);
        r << nomes.join(QStringLiteral(", "));
    }
    QCOMPARE(r, QStringList({"000001 ANA 1º ANO A 2023, 000002 BRUNO 1º ANO A 2023, 000003 CARLA 1º ANO A 2023",
                             "000005 EVA 3º ANO C 2023", ""}));

    // the register's name, abbreviation and letter; nothing for a subject not in it
    const auto linhas = rendimentoDaTurma(*m_banco, "000001", Periodo::Todas);
    QCOMPARE(linhas.size(), 4);
    QCOMPARE(QStringList({linhas[0].Disciplina, linhas[0].Sequencia, linhas[1].Disciplina, linhas[1].Sequencia}),
             QStringList({"", "", "MATEMÁTICA", "A"}));
    QCOMPARE(linhas[1].Total(), 4);
}

void TesteGraficoRendimento::seriesDoGrafico()
{
    const auto linhas = rendimentoDaTurma(*m_banco, "000001", Periodo::Todas);
    std::unique_ptr<QChart> grafico(GraficoRendimento(linhas));
    QCOMPARE(grafico->title(), QStringLiteral("GRÁFICO DE RENDIMENTO ESCOLAR"));
    QVERIFY(!grafico->legend()->isVisible());
    QBarSeries *s = barras(grafico.get());
    QVERIFY(s);
    QCOMPARE(s->barWidth(), 0.2);
    QVERIFY(!s->isLabelsVisible());
    QCOMPARE(s->count(), 2);
    QBarSet *naMedia = s->barSets()[0], *abaixo = s->barSets()[1];
    QCOMPARE(naMedia->label(), QStringLiteral("Na média"));
    QCOMPARE(naMedia->color(), QColor(0, 64, 128));
    QCOMPARE(abaixo->label(), QStringLiteral("Abaixo da média"));
    QCOMPARE(abaixo->color(), QColor(Qt::red));
    QList<qreal> a, r;
    for (int i = 0; i < naMedia->count(); ++i)
        a << naMedia->at(i);
    for (int i = 0; i < abaixo->count(); ++i)
        r << abaixo->at(i);
    QCOMPARE(a, QList<qreal>({1, 2, 3, 1}));
    QCOMPARE(r, QList<qreal>({0, 2, 0, 1}));
    const auto eixos = grafico->axes(Qt::Horizontal, s);
    QCOMPARE(eixos.size(), 1);
    auto *categorias = qobject_cast<QBarCategoryAxis *>(eixos.first());
    QVERIFY(categorias);
    QCOMPARE(categorias->categories(), QStringList({" ", "MAT", "ART", "POR"}));

    // repeated and missing abbreviations still give each subject its own place on the axis
    const QList<Linha> repetidas{{.Abreviatura = "MAT", .Aprovados = 1},
                                 {.Abreviatura = "MAT", .Aprovados = 2},
                                 {.Abreviatura = "", .Aprovados = 3},
                                 {.Abreviatura = "", .Aprovados = 4}};
    std::unique_ptr<QChart> outro(GraficoRendimento(repetidas));
    auto *eixo = qobject_cast<QBarCategoryAxis *>(outro->axes(Qt::Horizontal).value(0));
    QVERIFY(eixo);
    QCOMPARE(eixo->count(), 4);
    QCOMPARE(barras(outro.get())->barSets()[0]->count(), 4);
}

void TesteGraficoRendimento::imagemDoGrafico()
{
    const auto linhas = rendimentoDaTurma(*m_banco, "000001", Periodo::Todas);
    const QImage imagem = ImagemGrafico(linhas, QSize(760, 380));
    QCOMPARE(imagem.size(), QSize(1520, 760));
    // both series are drawn, in their colours, on white
    QVERIFY(pixels(imagem, QColor(0, 64, 128)) > 1000);
    QVERIFY(pixels(imagem, Qt::red) > 1000);
    QVERIFY(pixels(imagem, Qt::white) > imagem.width() * imagem.height() / 2);
    // more students at the mark than below it: more blue than red (3 + 2 + 1 + 1 against 2 + 1)
    QVERIFY(pixels(imagem, QColor(0, 64, 128)) > 2 * pixels(imagem, Qt::red));

    // without subjects there are no bars
    const QImage vazia = ImagemGrafico({}, QSize(760, 380));
    QCOMPARE(pixels(vazia, QColor(0, 64, 128)), 0);
    QCOMPARE(pixels(vazia, Qt::red), 0);
}

void TesteGraficoRendimento::impressao()
{
    const auto linhas = rendimentoDaTurma(*m_banco, "000001", Periodo::Todas);
    auto r = TF_GraficoImprime(m_banco->db(), linhas, "1º ANO A", Periodo::Todas, 2023,
                               ImagemGrafico(linhas, QSize(760, 380)));
    const auto itens = r->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("lbTurma"), QStringList{"Turma: 1º ANO A"});
    QCOMPARE(porId.value("lbUnidade"), QStringList{"Unidade:"});
    QCOMPARE(porId.value("unidade"), QStringList{"TODAS AS UNIDADES"});
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RENDIMENTO ESCOLAR - 2023"});
    QCOMPARE(QStringList({porId.value("cab_Abreviatura").value(0), porId.value("cab_Disciplina").value(0),
                          porId.value("cab_Aprovados").value(0), porId.value("cab_Reprovados").value(0),
                          porId.value("cab_Total").value(0)}),
             QStringList({"ABREV", "DISCIPLINA", "NA MÉDIA", "ABAIXO DA MÉDIA", "TOTAL"}));
    QCOMPARE(porId.value("Abreviatura"), QStringList({"", "MAT", "ART", "POR"}));
    QCOMPARE(porId.value("Disciplina"), QStringList({"", "MATEMÁTICA", "ARTES", "PORTUGUÊS"}));
    QCOMPARE(porId.value("Aprovados"), QStringList({"1", "2", "3", "1"}));
    QCOMPARE(porId.value("Reprovados"), QStringList({"0", "2", "0", "1"}));
    QCOMPARE(porId.value("Total"), QStringList({"1", "4", "3", "2"}));
    // the chart after the last subject, across the page
    const auto grafico = ApoioImpressao::comId(itens, "grafico");
    QCOMPARE(grafico.size(), 1);
    QVERIFY(grafico[0].mm.top() > ApoioImpressao::comId(itens, "Total").last().mm.bottom());
    QCOMPARE(grafico[0].mm.width(), r->larguraUtil());

    // the PDF: the texts and, besides whatever pictures the page has without it, the chart
    QTemporaryDir pasta;
    const QString comGrafico = pasta.filePath("grafico.pdf"), semGrafico = pasta.filePath("sem.pdf");
    QVERIFY(r->pdf(comGrafico));
    QVERIFY(TF_GraficoImprime(m_banco->db(), linhas, "1º ANO A", Periodo::Todas, 2023, QImage())->pdf(semGrafico));
    const QString texto = ApoioImpressao::textoPdf(comGrafico);
    for (const char *t : {"Turma: 1º ANO A", "TODAS AS UNIDADES", "RENDIMENTO ESCOLAR - 2023", "ABAIXO DA MÉDIA",
                          "MATEMÁTICA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    const int sem = ApoioImpressao::imagensPdf(semGrafico);
    QVERIFY(sem >= 0);
    QCOMPARE(ApoioImpressao::imagensPdf(comGrafico), sem + 1);
}

void TesteGraficoRendimento::janela()
{
    RegistroJanelas::limpa();
    RegistraNotas();
    QVERIFY(RegistroJanelas::existe("TF_Grafico"));
    RegistroJanelas::limpa();

    Contexto().TurmaSelecionada = "000002";
    auto *w = new TF_Grafico(nullptr, ConexaoTeste);
    QPointer<TF_Grafico> guarda(w);
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("Gráfico de Rendimento Escolar"));
    QVERIFY(w->RbUnidade[4]->isChecked());
    QCOMPARE(w->periodo(), std::optional<Periodo>(Periodo::Unidade5));
    QVERIFY(w->width() <= 1280 && w->height() <= 720);

    // no class yet
    Mensagens::Gravador msgs;
    QTest::mouseClick(w->BtImprimir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Informe a Turma!"});
    QVERIFY(!w->previa());

    int modo = 0;
    escolheNaConsulta(this, "000001", &modo);
    QTest::mouseClick(w->EdTurma->BtBusca, Qt::LeftButton);
    QCOMPARE(modo, int(ModoConsulta::TurmasDoAno));
    QCOMPARE(Contexto().AnoConsulta, 2023);
    QCOMPARE(w->EdTurma->Edit->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(w->turma(), QStringLiteral("000001"));
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("000002"));   // the working context's class stays

    w->RbUnidade[1]->setChecked(true);
    QTest::mouseClick(w->BtImprimir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Informe a Turma!"});
    QCOMPARE(w->QryMatriculados().size(), 3);
    QCOMPARE(resumo(w->TblGrafico()),
             QStringList({"000009  1/0", "000001 MAT 3/1", "000002 ART 3/0", "000003 POR 2/0"}));
    // the window's chart shows the same counts
    QBarSeries *s = barras(w->Grafico->chart());
    QVERIFY(s);
    QCOMPARE(s->barSets()[0]->at(1), 3.0);
    QCOMPARE(s->barSets()[1]->at(1), 1.0);
    // the preview of the print, with the period and the chart
    QVERIFY(w->previa() && w->previa()->isVisible());
    QVERIFY(w->impresso());
    const auto porId = ApoioImpressao::porId(w->impresso()->itens());
    QCOMPARE(porId.value("unidade"), QStringList{"2º Unidade"});
    QCOMPARE(porId.value("grafico").size(), 1);

    // "Sair" releases the window
    QTest::mouseClick(w->BtSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guarda.isNull());
}

QTEST_MAIN(TesteGraficoRendimento)
#include "tst_graficorendimento.moc"
