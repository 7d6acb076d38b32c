-- The queue the synchronisation service drains towards the on-line server. The station only
-- reads the oldest change and the row count; the other columns are the service's.
CREATE TABLE IF NOT EXISTS sql_sync (
  idSync BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  alterado DATETIME NULL,
  comando LONGTEXT NULL,
  KEY sql_sync_alterado (alterado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
