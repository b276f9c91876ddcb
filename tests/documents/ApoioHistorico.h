#pragma once
#include "../grades/ApoioNotas.h"

// A small school for the transcript tests: the school record "ESCOLA MUNICIPAL AURORA" of
// VILA NOVA/PE with 198 school days; year 2023 with pass marks 5.0 and its first period;
// series 000001 "6º ANO" and 000002 "ESPECIAL"; subjects 000001 MATEMÁTICA, 000002 PORTUGUÊS,
// 000003 CIÊNCIAS (in that order, all failing students); students 000001 ANA (eight-year
// system), 000002 BRUNO (nine-year), 000003 CARLA (no system set).
namespace ApoioHistorico {

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline const QString Escola = QStringLiteral("ESCOLA MUNICIPAL AURORA");

inline bool escola(const BancoTeste &b)
{
    return executa(
        b, {QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', Cidade = 'VILA NOVA', "
                           "Estado = 'PE', DiasLetivos = 198"),
            QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, DiasLetivos, Un1DE) values "
                           "(2023, 5, 5, 190, '2023-02-01')"),
            QStringLiteral("insert into tserie (Codigo, Serie) values ('000001', '6º ANO'), ('000002', 'ESPECIAL')"),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                           "('000001', 'MATEMÁTICA', 'MAT', 'S', 'A'), ('000002', 'PORTUGUÊS', 'POR', 'S', 'B'), "
                           "('000003', 'CIÊNCIAS', 'CIE', 'S', 'C')"),
            QStringLiteral("insert into taluno (Codigo, Aluno, ModalidadeEnsino) values ('000001', 'ANA', 8), "
                           "('000002', 'BRUNO', 9), ('000003', 'CARLA', null)")});
}

// A grade row of the year: marks "6,7,8,9," (empty: no mark), 20 lessons in each of the four
// first periods and 1 + 2 absences.
inline bool nota(const BancoTeste &b, const QString &aluno, const QString &disciplina, const QString &notas,
                 const QString &provaFinal = QString(), int ano = 2023, const QString &serie = QStringLiteral("000001"))
{
    QStringList n = notas.split(u',');
    while (n.size() < 5)
        n << QString();
    for (QString &v : n)
        v = v.isEmpty() ? QStringLiteral("null") : v;
    return b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Serie, Diciplina, Diciplina1, "
                                 "Sequencia, Nota1, Nota2, Nota3, Nota4, Nota5, ProvaFinal, CH1, CH2, CH3, CH4, F1, F2) "
                                 "select %1, '%2', (select Aluno from taluno where Codigo = '%2'), '000001', "
                                 "'6º ANO A', '%3', Codigo, Disciplina, Sequencia, %4, %5, 20, 20, 20, 20, 1, 2 "
                                 "from tdisciplina where Codigo = '%6'")
                      .arg(ano)
                      .arg(aluno, serie, n.mid(0, 5).join(QStringLiteral(", ")),
                           provaFinal.isEmpty() ? QStringLiteral("null") : provaFinal, disciplina));
}

// Transcript rows of ANA (000001) as the print reads them, written
// "serie ano disciplina nota sistema [escola [horas]]" and joined with ";": "-" is a null (the
// mark, the system, the school or the hours). Subject X is named "DISCIPLINA X"; a series has
// 80 hours and a stage 100 unless given; the result is "APROVADO".
inline QList<QVariantMap> linhasHistorico(const QString &texto)
{
    QList<QVariantMap> r;
    for (const QString &l : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = l.split(u' ', Qt::SkipEmptyParts);
        auto valor = [](const QString &v) { return v == QStringLiteral("-") ? QVariant() : QVariant(v); };
        const QString codigo = p.at(0);
        const int n = codigo.toInt();
        QVariantMap m{{QStringLiteral("Serie"), codigo},
                      {QStringLiteral("Ano"), p.at(1).toInt()},
                      {QStringLiteral("Aluno"), QStringLiteral("000001")},
                      {QStringLiteral("Aluno1"), QStringLiteral("ANA")},
                      {QStringLiteral("Disciplina"), p.at(2)},
                      {QStringLiteral("Disciplina1"), QString(QStringLiteral("DISCIPLINA ") + p.at(2))},
                      {QStringLiteral("Estabelecimento"), valor(p.value(5, QStringLiteral("AURORA")))},
                      {QStringLiteral("Resultado"), QStringLiteral("APROVADO")}};
        const QString horas = p.value(6, n <= 9 ? QStringLiteral("80") : QStringLiteral("100"));
        const QVariant ch = horas == QStringLiteral("-") ? QVariant() : QVariant(horas.toInt());
        if (n <= 9) {
            m.insert(QStringLiteral("Serie%1").arg(n), valor(p.at(3)));
            m.insert(QStringLiteral("CH%1").arg(n), ch);
            m.insert(QStringLiteral("C%1").arg(n), valor(p.at(4)));
        } else {
            m.insert(QStringLiteral("EJA%1").arg(n - 13), valor(p.at(3)));
            m.insert(QStringLiteral("CHE%1").arg(n - 13), ch);
        }
        r << m;
    }
    return r;
}

} // namespace ApoioHistorico

#include "Mensagens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

namespace ApoioHistorico {

// The transcript of ANA (000001): her 6ª série of 2019 at the school (MATEMÁTICA 7.0,
// PORTUGUÊS 8.0) and at another school (CIÊNCIAS 5.0); a 6º ano of the nine-year system in
// 2020 (MATEMÁTICA 6.5) and one row of it in 2019 (HISTÓRIA); stage III of adult education in
// 2021 (MATEMÁTICA 9.0). Subjects 000004 ARTES and 000005 HISTÓRIA join the register.
inline bool transcricao(const BancoTeste &b)
{
    return executa(
        b, {QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                           "('000004', 'ARTES', 'ART', 'N', 'D'), ('000005', 'HISTÓRIA', 'HIS', 'S', 'E')"),
            QStringLiteral(
                "insert into thistorico1 (Serie, Ano, Estabelecimento, Cidade, Estado, Aluno, Aluno1, Disciplina, "
                "Disciplina1, Serie6, CH6, F6, C6, EJA3, CHE3, Resultado, DiasLetivos, Modalidade) values "
                "('000006', 2019, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '000001', 'ANA', '000001', "
                "'MATEMÁTICA', '7.0', 80, 2, 8, null, null, 'Aprovado(a)', 200, 'S'), "
                "('000006', 2019, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '000001', 'ANA', '000002', "
                "'PORTUGUÊS', '8.0', 120, 0, 8, null, null, 'Aprovado(a)', 200, 'S'), "
                "('000006', 2019, 'ESCOLA ESTADUAL', 'RECIFE', 'PE', '000001', 'ANA', '000003', 'CIÊNCIAS', '5.0', "
                "60, 1, 8, null, null, 'Aprovado(a)', 190, 'S'), "
                "('000006', 2019, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '000001', 'ANA', '000005', "
                "'HISTÓRIA', '5.5', 40, 0, 9, null, null, 'Aprovado(a)', 200, 'A'), "
                "('000006', 2020, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '000001', 'ANA', '000001', "
                "'MATEMÁTICA', '6.5', 80, 3, 9, null, null, 'Aprovado(a)', 200, 'A'), "
                "('000016', 2021, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '000001', 'ANA', '000001', "
                "'MATEMÁTICA', null, null, null, null, '9.0', 100, 'Em curso', 200, 'E')")});
}

// Types a text into a widget key by key, accented letters too (each key carries its character).
inline void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &aperta);
        QApplication::sendEvent(w, &solta);
    }
}

// Runs 'acao' on the next modal window of class Janela that shows (a dialog opened by exec()),
// as soon as the event loop runs.
template <class Janela>
void quandoAbrir(QObject *contexto, std::function<void(Janela *)> acao)
{
    auto *t = new QTimer(contexto);
    QObject::connect(t, &QTimer::timeout, contexto, [t, acao] {
        auto *w = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        t->stop();
        t->deleteLater();
        acao(w);
    });
    t->start(10);
}

} // namespace ApoioHistorico
