local entry = { title = "Sound", hint = "A chime, loaded in the background" }

function entry.Run()
    Morvane.QvResourceFinder.Async_FindAudio("Audio", "chime.wav", function(result, clip)
        if result > 0 then Morvane.QvAudioManager.PlaySound(clip, 1) end
    end, nil, "sample", 1)
end

return entry
