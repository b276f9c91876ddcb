#pragma once
#include <QObject>
#include <QString>

// A number in Portuguese words, in capitals and without accents, followed by a currency name:
// put the amount in Valor and read the words from Extenso. The singular name is used when the
// whole amount is below 2. Billions and above are not written; a negative amount gives no words.
class TWykExtenso : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double Valor READ Valor WRITE setValor)
    Q_PROPERTY(QString Extenso READ Extenso)
    Q_PROPERTY(QString MoedaSingular READ MoedaSingular WRITE setMoedaSingular)
    Q_PROPERTY(QString MoedaPlural READ MoedaPlural WRITE setMoedaPlural)

public:
    explicit TWykExtenso(QObject *parent = nullptr);

    double Valor() const { return m_valor; }
    void setValor(double valor);
    const QString &Extenso() const { return m_extenso; }
    const QString &MoedaSingular() const { return m_singular; }
    void setMoedaSingular(const QString &nome);
    const QString &MoedaPlural() const { return m_plural; }
    void setMoedaPlural(const QString &nome);

    // The words of an amount with the given currency names.
    static QString escreve(double valor, const QString &singular, const QString &plural);

private:
    void monta();

    double m_valor = 0;
    QString m_extenso;
    QString m_singular;
    QString m_plural;
};
