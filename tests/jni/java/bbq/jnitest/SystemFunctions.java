package bbq.jnitest;

import java.nio.file.Files;
import java.nio.file.Path;

/** A recording system-function object; the storage path is the folder the test gives. */
class SystemFunctions extends Recorder {
    private final String storagePath;

    SystemFunctions(Calls calls, String storagePath)
    {
        super("SystemFunction", calls);
        this.storagePath = storagePath;
    }

    public void showMoreGame() { record("showMoreGame"); }

    public void newsBlast() { record("newsBlast"); }

    public void sendEmailAndFilePic(String subject, String body, String filePath)
    {
        record("sendEmailAndFilePic", subject, body, filePath);
    }

    public void sendEmailAndAssetPic(String subject, String body, String assetPath)
    {
        record("sendEmailAndAssetPic", subject, body, assetPath);
    }

    public void sendMailByIntent(String subject, String body) { record("sendMailByIntent", subject, body); }

    public String getSdCardPath()
    {
        record("getSdCardPath");
        return storagePath;
    }

    /** Whether the file of the last gallery scan was there when the scan was asked for. */
    volatile boolean scannedFileExisted;

    public void refreshDCIM(String path)
    {
        scannedFileExisted = Files.isRegularFile(Path.of(path));
        record("refreshDCIM", path);
    }

    public void rating() { record("rating"); }

    public void popAlertDialog(String text) { record("popAlertDialog", text); }

    public void go2MarketDetail(String id) { record("go2MarketDetail", id); }

    public void contactUs() { record("contactUs"); }

    public boolean checkNetworkAvailable()
    {
        record("checkNetworkAvailable");
        return true;
    }

    public boolean isTabletAvailable()
    {
        record("isTabletAvailable");
        return false;
    }

    public float densityScale()
    {
        record("densityScale");
        return 2.0f;
    }

    public int listAssetFiles(String path)
    {
        record("listAssetFiles", path);
        return 0;
    }
}
