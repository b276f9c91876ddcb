// The delivered skins as the programs load them: the default one draws the arrows of drop-down
// lists and spin boxes (its edits have borders of their own, which take Qt's arrows away).
#include "Pele.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QtTest/QTest>

namespace {

// How many pixels of each row of a part of the picture are drawn darker than the light grey of
// the buttons and their borders, top to bottom (rows without any are left out).
QList<int> larguras(const QImage &img, const QRect &parte)
{
    QList<int> r;
    for (int y = parte.top(); y <= parte.bottom(); ++y) {
        int n = 0;
        for (int x = parte.left(); x <= parte.right(); ++x)
            n += qGray(img.pixel(x, y)) < 175 ? 1 : 0;
        if (n > 0)
            r << n;
    }
    return r;
}

QString texto(const QList<int> &l)
{
    QStringList s;
    for (int n : l)
        s << QString::number(n);
    return s.join(u' ');
}

// A triangle pointing down: three rows or more, each narrower than the one above.
bool setaParaBaixo(const QList<int> &l)
{
    if (l.size() < 3)
        return false;
    for (int i = 1; i < l.size(); ++i)
        if (l[i] > l[i - 1])
            return false;
    return l.last() < l.first() - 2;
}

bool setaParaCima(QList<int> l)
{
    std::reverse(l.begin(), l.end());
    return setaParaBaixo(l);
}

} // namespace

class TestePele : public QObject
{
    Q_OBJECT
private slots:
    void setasDaPelePadrao_data();
    void setasDaPelePadrao();
    void cleanup() { Pele::remove(); }
};

void TestePele::setasDaPelePadrao_data()
{
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("habilitados") << true;
    QTest::newRow("desabilitados") << false;
}

void TestePele::setasDaPelePadrao()
{
    QFETCH(bool, habilitado);
    // from a program folder of its own, as the programs find it
    QVERIFY(Pele::aplicaArquivo(QStringLiteral(SORVANTECA_FONTES "/skins/MACOS.qss")));
    QDir::setCurrent(QDir::tempPath());

    QWidget janela;
    auto *lista = new QComboBox(&janela);
    lista->addItems({QStringLiteral("Manhã"), QStringLiteral("Tarde")});
    lista->setGeometry(10, 10, 160, 26);
    auto *numero = new QSpinBox(&janela);
    numero->setRange(2000, 2030);
    numero->setValue(2026);
    numero->setGeometry(10, 50, 160, 26);
    lista->setEnabled(habilitado);
    numero->setEnabled(habilitado);
    janela.resize(200, 100);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    const QImage imgLista = lista->grab().toImage();
    QStyleOptionComboBox oc;
    oc.initFrom(lista);
    const QRect seta = lista->style()->subControlRect(QStyle::CC_ComboBox, &oc, QStyle::SC_ComboBoxArrow, lista);
    QVERIFY2(setaParaBaixo(larguras(imgLista, seta.adjusted(2, 2, -2, -2))), qPrintable(texto(larguras(imgLista, seta))));

    const QImage imgNumero = numero->grab().toImage();
    QStyleOptionSpinBox os;
    os.initFrom(numero);
    os.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    os.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect cima = numero->style()->subControlRect(QStyle::CC_SpinBox, &os, QStyle::SC_SpinBoxUp, numero);
    const QRect baixo = numero->style()->subControlRect(QStyle::CC_SpinBox, &os, QStyle::SC_SpinBoxDown, numero);
    QVERIFY2(setaParaCima(larguras(imgNumero, cima.adjusted(2, 1, -2, -1))), qPrintable(texto(larguras(imgNumero, cima))));
    QVERIFY2(setaParaBaixo(larguras(imgNumero, baixo.adjusted(2, 1, -2, -1))), qPrintable(texto(larguras(imgNumero, baixo))));
}

QTEST_MAIN(TestePele)
#include "tst_pele.moc"
