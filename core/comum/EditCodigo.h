#pragma once
#include <QLineEdit>

// Code edit of the register windows: on leaving it, a code that is not empty is filled
// with "0" on the left up to the edit's maximum length (45 with length 6 becomes 000045).
// Its value (the Codigo property, the one a QDataWidgetMapper binds) is the filled code,
// so the field receives the code as it is shown after leaving.
class TDBZeros : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Codigo READ Codigo WRITE setCodigo NOTIFY CodigoAlterado USER true)

public:
    explicit TDBZeros(QWidget *parent = nullptr);

    QString Codigo() const;
    void setCodigo(const QString &codigo);

signals:
    void CodigoAlterado(const QString &codigo);

protected:
    void focusOutEvent(QFocusEvent *e) override;
};
