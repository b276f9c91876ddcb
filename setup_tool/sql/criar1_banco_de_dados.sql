-- Tables
CREATE TABLE IF NOT EXISTS `tconf` (
  `Controle` int(11) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
