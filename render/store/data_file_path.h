#ifndef RENDER_STORE_DATA_FILE_PATH_H_
#define RENDER_STORE_DATA_FILE_PATH_H_

#include <string>

// The application's data folder in the local application-data folder
// LOCAL_APP_DATA (as ResolveLocalAppDataFolder answers it: ending in
// kPathSeparator, or empty), ending in kPathSeparator.
std::u16string DataFolderIn(const std::u16string& local_app_data);

// The data file in DATA_FOLDER: the folder, kPathSeparator and the file's
// name (a folder that ends in a separator gives a doubled one, which both
// platforms read as one). Empty when DATA_FOLDER holds an unpaired surrogate,
// which no such file is read through.
std::u16string DataFileIn(const std::u16string& data_folder);

// The data file that a renderer whose local application-data folder is
// LOCAL_APP_DATA reads: DataFileIn(DataFolderIn(LOCAL_APP_DATA)).
std::u16string DataFilePath(const std::u16string& local_app_data);

#endif  // RENDER_STORE_DATA_FILE_PATH_H_
